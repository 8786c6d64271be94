#pragma once

#include <cstdint>
#include <string>
#include <utility>

// How a request to the light ended. Every refusal but Link leaves the light
// exactly as it was; Link means the command went out but the controller did
// not acknowledge it (status holds the link status).
enum class Refusal {
    None,
    InvalidArgs,  // unknown panel, panel not offered, percent outside 0..100, bad command line
    Link,         // nonzero link status
    File,         // the profile file could not be read
    Busy,         // a box, dialog or pause waits for the operator
    Unsaved,      // a load would throw away steps the operator has not saved
    NoLight,      // nothing to talk to: no program running and no controller
    NoAnswer,     // the bus or the program did not answer in time; nothing was done
    Simulated,    // outside Demo Mode, a panel whose controller could not be set up; nothing was sent
};

struct LightReply {
    LightReply(Refusal refusal_ = Refusal::None, std::string message_ = {}, std::int32_t status_ = 0)
        : refusal(refusal_), message(std::move(message_)), status(status_)
    {
    }

    Refusal refusal = Refusal::None;
    std::string message;  // one line, without a trailing full stop rule: shown as it is
    std::int32_t status = 0;
    // One line for the script even when the request succeeded; empty for none.
    std::string note;

    bool Ok() const { return refusal == Refusal::None; }
};
