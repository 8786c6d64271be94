#pragma once

#include <QFile>
#include <QTemporaryDir>

// Writes `text` to a file `name` in `folder` and gives its path.
inline QString WriteTextFile(const QTemporaryDir& folder, const char* name, const char* text)
{
    QFile file(folder.filePath(name));
    if (file.open(QIODevice::WriteOnly))
        file.write(text);
    return file.fileName();
}
