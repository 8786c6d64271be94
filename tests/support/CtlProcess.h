#pragma once

#include <QEventLoop>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTimer>

// One verrinctl run: how it ended and what it printed.
struct CtlResult {
    int exitCode = -1;  // -1: did not end by itself within the time allowed
    QString out;
    QString err;
};

// Runs verrinctl to its end while this process's event loop keeps turning,
// so a window in this process answers its calls meanwhile.
inline CtlResult RunCtl(const QString& program, const QStringList& arguments,
                        const QProcessEnvironment& environment, int timeoutMs = 15000)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    QEventLoop loop;
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&process, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    process.start(program, arguments);
    // Nothing is typed at verrinctl: its input is at its end from the start.
    process.closeWriteChannel();
    loop.exec();

    CtlResult result;
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished();
    } else if (process.exitStatus() == QProcess::NormalExit) {
        result.exitCode = process.exitCode();
    }
    result.out = QString::fromUtf8(process.readAllStandardOutput());
    result.err = QString::fromUtf8(process.readAllStandardError());
    return result;
}
