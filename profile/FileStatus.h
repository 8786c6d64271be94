#pragma once

#include <string>
#include <utility>

// Outcome of reading or writing one of the operator's files.
enum class FileStatus {
    Ok,
    CannotOpen,     // the file could not be opened or created at all
    NotRegular,     // a folder entry that is no regular file (pipe, device, socket)
    TooLarge,       // larger than the reader takes; nothing was read
    OutOfMemory,    // the content did not fit in memory; nothing was kept
    ReadError,      // opened, but reading it failed part way
    WriteError,     // saving failed before the file was touched: it is as it was
    PartlyWritten,  // saving in place failed part way: the file holds part of the new content
    BadContent,     // read, but its text says no profile: problem tells where and why
};

// A status with the system's reason for it.
struct FileResult {
    FileResult() = default;
    FileResult(FileStatus status_, int error_ = 0, std::string problem_ = {})
        : status(status_), error(error_), problem(std::move(problem_))
    {
    }

    FileStatus status = FileStatus::Ok;
    int error = 0;  // errno of the call that failed; 0 when the system gave none
    std::string problem;  // BadContent: in the operator's words

    bool operator==(FileStatus other) const { return status == other; }
};

// text followed by the system's reason, when there is one:
// "File could not be opened. Permission denied."
std::string WithReason(const std::string& text, const FileResult& result);
