#pragma once

#include <string_view>

// The options QGuiApplication and QApplication take from any Qt program's
// command line (-platform, -style, -stylesheet, ...), as Qt documents them.
// They are Qt's to read once the application object is made; the program's
// own reading only has to step over them.
enum class QtOption {
    None,        // not one of Qt's options
    Flag,        // stands alone (-reverse) or carries its value (-style=fusion)
    TakesValue,  // the next argument is its value (-platform offscreen)
};

QtOption ClassifyQtOption(std::string_view argument);
