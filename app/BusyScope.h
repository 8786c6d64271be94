#pragma once

#include <utility>

class QWidget;

// An operation that holds the GUI thread for a noticeable time: a command
// waiting out its time-out, the console's opening read, Burn All, the
// self-test, a configuration Send. While one runs the windows show the busy
// cursor, and what the operator clicks or types during an operation long
// enough to be seen is discarded: the window system would otherwise deliver
// it once the operation is over, to whatever the window shows then. After an
// operation too short to be seen it is delivered as usual. A modal box or file dialog the operation
// opens takes input as usual. Scopes nest; the outermost one counts.
class BusyScope {
public:
    BusyScope();
    ~BusyScope();
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

    static bool Active();

    // Lets the windows repaint in the middle of an operation; input that came
    // meanwhile is discarded. Runs no timer and no handler of the operator's.
    static void Breathe();

    // A window of the operation's own that takes input while it runs (its
    // Cancel button), for as long as the window lives. Shows it; while it is
    // shown the busy cursor gives way, as for a modal box.
    static void LetInputThrough(QWidget& window);
};

// A handler that runs inside a BusyScope, for connecting to a signal.
template <typename Handler>
class BusyHandler {
public:
    explicit BusyHandler(Handler handler) : m_handler(std::move(handler)) {}

    template <typename... Args>
    auto operator()(Args&&... args) const -> decltype(std::declval<const Handler&>()(std::forward<Args>(args)...))
    {
        BusyScope busy;
        return m_handler(std::forward<Args>(args)...);
    }

private:
    Handler m_handler;
};

template <typename Handler>
BusyHandler<Handler> WhileBusy(Handler handler)
{
    return BusyHandler<Handler>(std::move(handler));
}
