#pragma once

// Outcome of reading or writing one of the operator's files. The dialogs map
// CannotOpen to "File could not be opened." / "File not found." and the other
// failures to their own read or write error messages.
enum class FileStatus {
    Ok,
    CannotOpen,  // the file could not be opened or created at all
    ReadError,   // opened, but reading it failed part way
    WriteError,  // opened, but writing, flushing or replacing it failed
};
