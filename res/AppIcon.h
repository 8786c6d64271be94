#pragma once

#include <future>
#include <vector>

#include <QIcon>
#include <QImage>

using IconImages = std::vector<QImage>;

// The application icon's images in all its sizes, decoded. Touches no
// pixmap, so any thread may call it.
IconImages DecodeApplicationIcon();

// Hands over images being decoded elsewhere, for ApplicationIcon to wait for
// instead of decoding them itself. Called on the GUI thread.
void UseApplicationIconBeingDecoded(std::shared_future<IconImages> images);

// The application icon in all its sizes; its images are decoded once.
QIcon ApplicationIcon();
