#pragma once

#include <functional>
#include <vector>

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QPointer>
#include <QTimer>

// Runs an action that may open modal windows; each one that comes up is
// shown to `inspect`, which may answer it, and is otherwise dismissed the
// way an operator would.
// Returns how many modal windows came up.
inline int WithModalsClosed(const std::function<void()>& action,
                            const std::function<void(QDialog&)>& inspect = {})
{
    int seen = 0;
    QPointer<QWidget> last;
    QTimer watcher;
    watcher.setInterval(0);
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!modal || modal == last || !modal->isVisible())
            return;
        last = modal;
        ++seen;
        if (inspect)
            inspect(*modal);
        if (!modal->isVisible())
            return;  // the inspection answered it
        if (auto* box = qobject_cast<QMessageBox*>(modal))
            box->button(QMessageBox::Ok)->click();
        else
            modal->reject();
    });
    watcher.start();
    action();
    watcher.stop();
    return seen;
}
