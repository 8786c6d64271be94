#pragma once

#include <QAbstractButton>

#include "CVerrinDlg.h"
#include "DialogBuilder.h"
#include "EmulatorBus.h"
#include "FakeClock.h"
#include "RecordingPrompts.h"

// The main window in Demo Mode (no controller on the bus), on real time.
struct DemoWindow {
    FakeClock busClock;
    EmulatorBus bus{busClock};
    SystemClock clock;
    RecordingPrompts prompts;
    RerorLink link{bus, clock, prompts};
    CVerrinDlg window{link};

    QAbstractButton* Button(int id)
    {
        for (QAbstractButton* button : window.findChildren<QAbstractButton*>())
            if (button->property(CONTROL_ID_PROPERTY).toInt() == id)
                return button;
        return nullptr;
    }
};
