#pragma once

#include <thread>

// Start-up work that needs no GUI thread, done on threads of their own while
// the GUI thread makes the application object, connects to the display and
// builds the window.

// Fontconfig reads its configuration and font caches (some 4 ms here), which
// Qt would otherwise do on the GUI thread when the first window measures its
// text; fontconfig guards its own set-up, so a window that came first would
// only do part of that work twice.
class StartUpReadAhead {
public:
    // Starts on the fonts; make it before the application object.
    StartUpReadAhead();

    // Waits for fontconfig's set-up. Call before anything could measure text,
    // and on every way out of the program once the application object exists:
    // Qt frees fontconfig's configuration when the application ends, and must
    // find the one made here, not make one of its own that this then outlives.
    void AwaitFonts();

private:
    std::jthread m_fonts;
};

// The application icon's images are decoded (some 2 ms). Make it once the
// application object exists: Qt's image reader looks up its plugins through
// the application's library paths, which are not to be read while the object
// is being made. It must go before the application object does, as the
// thread uses the image plugins: a second start that hands over may end
// before anyone asked for the icon.
class IconReadAhead {
public:
    IconReadAhead();

private:
    std::jthread m_icon;
};
