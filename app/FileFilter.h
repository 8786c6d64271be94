#pragma once

#include <string>

// A file-type filter as the program writes it, "Name (*.a)|*.a|All|*.*||",
// in the form Qt's file dialogs take: "Name (*.a);;All (*.*)".
std::string QtFileFilter(const std::string& filter);
