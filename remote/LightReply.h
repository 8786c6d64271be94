#pragma once

#include <cstdint>
#include <string>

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
};

struct LightReply {
    Refusal refusal = Refusal::None;
    std::string message;  // one line, without a trailing full stop rule: shown as it is
    std::int32_t status = 0;

    bool Ok() const { return refusal == Refusal::None; }
};
