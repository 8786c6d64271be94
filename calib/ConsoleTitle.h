#pragma once

#include <string>

class CReror;

// The console's title names the panel it works on, by its letter and its
// serial number, and marks a simulated panel, which drives no light:
// "Orvex Reror Calibration: panel A, serial 1234567". A letter of 0 leaves
// the letter out.
std::string ConsoleTitle(const std::string& caption, char panelLetter, const CReror& panel);
