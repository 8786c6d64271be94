#pragma once

#include <string>

#include "FileStatus.h"
#include "Prompts.h"

enum class ProfileFileAction { Open, Save };

// The box about a profile that could not be opened or saved: it names the
// file and what was being done with it, then says why in one sentence, with
// the file's folder in the box's details.
struct ProfileFileMessage {
    Message message;
    std::string details;
};

ProfileFileMessage MessageAboutProfileFile(ProfileFileAction action, const std::string& path,
                                           const FileResult& result, WindowRef owner);
