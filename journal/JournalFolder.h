#pragma once

#include <string>

// Where run journals go unless told otherwise: verrin/runs under
// $XDG_STATE_HOME when that is an absolute path, else under ~/.local/state.
// The path has no trailing slash; the folder may not exist yet.
std::string DefaultJournalFolder();

// The newest journal in folder: the file whose name (start time, then the
// clash suffix -2, -3, ...) comes last in start order. Other files are
// ignored. Empty when the folder holds no journal or cannot be read.
std::string LatestJournal(const std::string& folder);
