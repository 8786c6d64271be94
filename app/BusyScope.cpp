#include "BusyScope.h"

#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace {

// Everything the operator does that could start something. Releases pass: on
// their own they start nothing, and swallowing the one that ends a press made
// before the operation would leave a slider or button held down.
bool IsOperatorInput(const QEvent& event)
{
    switch (event.type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::NonClientAreaMouseMove:
        return true;
    case QEvent::Close:
        return event.spontaneous();  // the window manager's close box
    default:
        return false;
    }
}

// Marks a window (the widget and its window system handle, which sees key
// presses first) whose input passes during an operation.
constexpr const char* TAKES_INPUT_WHILE_BUSY = "takesInputWhileBusy";

bool TakesInputWhileBusy(QObject& watched)
{
    if (auto* widget = qobject_cast<QWidget*>(&watched))
        return widget->window()->property(TAKES_INPUT_WHILE_BUSY).toBool();
    return watched.property(TAKES_INPUT_WHILE_BUSY).toBool();
}

// An operation shorter than this is not seen: the window did not visibly
// freeze, so what the operator did meanwhile was meant for the window as it
// is, and is delivered. A script's request answered in a fraction of a
// millisecond must not cost the operator a click.
constexpr qint64 PERCEPTIBLE_MS = 100;

// Flags for letting events through during an operation: no timer fires (the
// profile runner's among them) and no port is read behind the operation's back.
constexpr QEventLoop::ProcessEventsFlags DURING_OPERATION =
    QEventLoop::ExcludeSocketNotifiers | QEventLoop::X11ExcludeTimers;

class InputDiscarder final : public QObject {
public:
    void Begin()
    {
        if (m_depth++ > 0)
            return;
        m_since.start();
        m_modals.clear();
        m_takers.clear();
        qApp->installEventFilter(this);
        ShowBusyCursor(true);
    }

    void End()
    {
        if (--m_depth > 0)
            return;
        // Input that queued up during a freeze the operator saw is taken and
        // dropped here.
        if (m_since.elapsed() >= PERCEPTIBLE_MS)
            QCoreApplication::processEvents(DURING_OPERATION);
        qApp->removeEventFilter(this);
        ShowBusyCursor(false);
    }

    bool Active() const { return m_depth > 0; }

    // The operator is to use this window meanwhile: no busy cursor over it.
    void Admit(QWidget& window)
    {
        if (!Active())
            return;
        m_takers.append(&window);
        ShowBusyCursor(false);
    }

    void Breathe()
    {
        if (Active())
            QCoreApplication::processEvents(DURING_OPERATION);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (auto* widget = qobject_cast<QWidget*>(watched); widget && widget->isWindow())
            FollowModalWindows(*widget, event->type());
        return !ModalWindowOpen() && IsOperatorInput(*event) && !TakesInputWhileBusy(*watched);
    }

private:
    // A modal box or dialog opened by the operation is the operator's to answer.
    void FollowModalWindows(QWidget& window, QEvent::Type type)
    {
        if (type == QEvent::Show && window.isModal() && !m_modals.contains(&window))
            m_modals.append(&window);
        else if (type == QEvent::Hide) {
            m_modals.removeAll(&window);
            m_takers.removeAll(&window);
        }
        m_takers.removeAll(nullptr);
        ShowBusyCursor(!ModalWindowOpen() && m_takers.isEmpty());
    }

    bool ModalWindowOpen()
    {
        m_modals.removeAll(nullptr);
        return !m_modals.isEmpty();
    }

    void ShowBusyCursor(bool busy)
    {
        if (busy == m_cursorShown)
            return;
        if (busy)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QApplication::restoreOverrideCursor();
        m_cursorShown = busy;
    }

    int m_depth = 0;
    QElapsedTimer m_since;  // since the outermost operation began
    bool m_cursorShown = false;
    QList<QPointer<QWidget>> m_modals;
    QList<QPointer<QWidget>> m_takers;  // windows let through while busy
};

InputDiscarder& Discarder()
{
    static QPointer<InputDiscarder> discarder;
    if (!discarder) {
        discarder = new InputDiscarder;
        discarder->setParent(qApp);
    }
    return *discarder;
}

}  // namespace

BusyScope::BusyScope()
{
    Discarder().Begin();
}

BusyScope::~BusyScope()
{
    Discarder().End();
}

bool BusyScope::Active()
{
    return Discarder().Active();
}

void BusyScope::Breathe()
{
    Discarder().Breathe();
}

void BusyScope::LetInputThrough(QWidget& window)
{
    window.setProperty(TAKES_INPUT_WHILE_BUSY, true);
    window.show();
    if (QWindow* handle = window.windowHandle())
        handle->setProperty(TAKES_INPUT_WHILE_BUSY, true);
    Discarder().Admit(window);
}
