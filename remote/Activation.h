#pragma once

#include <string>
#include <vector>

// The program started again on the same desktop (a second launch, or the
// desktop opening a profile with it): the running program takes over what
// the new start was asked to do.
class IActivation {
public:
    virtual ~IActivation() = default;
    // Brings the window to the front.
    virtual void Activate() = 0;
    // Brings the window to the front and opens the profile at this local path.
    virtual void Open(const std::string& path) = 0;
};
