#pragma once

#include <string>

// A controller's identity string as verrinctl prints it in a line of its own:
// control characters (a tab, a line break, an escape sequence's start) and
// line or paragraph separators each become '?', and bytes that are no UTF-8
// become U+FFFD, so that a USB string can neither fake a field or a line nor
// drive the terminal.
std::string PrintableText(const std::string& text);
