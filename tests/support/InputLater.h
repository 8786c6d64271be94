#pragma once

#include <chrono>
#include <functional>
#include <thread>

// Something the operator does, queued by the window system from another
// thread after `delay`, while the window may be in the middle of a step.
class InputLater {
public:
    InputLater(std::function<void()> input, std::chrono::milliseconds delay)
        : m_thread([input = std::move(input), delay] {
              std::this_thread::sleep_for(delay);
              input();
          })
    {
    }
    ~InputLater() { m_thread.join(); }
    InputLater(const InputLater&) = delete;
    InputLater& operator=(const InputLater&) = delete;

private:
    std::thread m_thread;
};
