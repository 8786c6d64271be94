#pragma once

#include <memory>
#include <string>
#include <vector>

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include "CVerrinDlg.h"
#include "DialogBuilder.h"
#include "EmulatorBus.h"
#include "FakeClock.h"
#include "FindControl.h"
#include "Mnemonics.h"
#include "RecordingPrompts.h"
#include "Typing.h"

using Bytes = std::vector<std::uint8_t>;
using CommandList = std::vector<Bytes>;

// The main window on the emulated bus: with no controller it runs in Demo
// Mode, otherwise with as many emulated controllers as asked for.
struct MainWindowRig {
    FakeClock clock{1000};
    EmulatorBus bus{clock};
    RecordingPrompts prompts;
    RerorLink link{bus, clock, prompts};
    std::unique_ptr<CVerrinDlg> window;
    int controllers;

    explicit MainWindowRig(int controllers_) : controllers(controllers_)
    {
        static const char* const SERIALS[] = {"5000001", "5000002", "5000003", "5000004"};
        for (int i = 0; i < controllers; ++i)
            bus.AddController("Reror Unit " + std::to_string(i + 1), SERIALS[i]);
    }

    // Builds, initialises and shows the window; what discovery sent is forgotten.
    CVerrinDlg& Open()
    {
        window = std::make_unique<CVerrinDlg>(link);
        window->OnInitDialog();
        window->show();
        for (int i = 0; i < controllers; ++i)
            bus.Controller(i).commands.clear();
        return *window;
    }

    const CommandList& Commands(std::size_t panel) { return bus.Controller(panel).commands; }

    template <typename T = QWidget>
    T* Control(int id) const
    {
        return FindControl<T>(*window, id);
    }

    void Click(int id) { QTest::mouseClick(Control(id), Qt::LeftButton); }

    // Replaces the box's text as an operator would.
    void Type(int id, const QString& text) { ::Type(Control<QLineEdit>(id), text); }

    void PressEnter(int id) { QTest::keyClick(Control(id), Qt::Key_Return); }

    // What the control shows: a caption without its Alt letter's mark.
    QString Text(int id) const
    {
        QWidget* control = Control(id);
        const QString text = control->property("text").toString();
        return qobject_cast<QAbstractButton*>(control) ? ShownCaption(text) : text;
    }
};
