#pragma once

#include <string>
#include <vector>

// verrinctl chart FILE OUT.svg|OUT.png [--width N] [--height N]: the profile
// chart drawn into a file, with no display and no light.
bool IsChartCommand(const std::vector<std::string>& args);
int RunChartCommand(const std::vector<std::string>& args, int argc, char* argv[]);
