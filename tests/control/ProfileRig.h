#pragma once

#include <memory>
#include <string>
#include <vector>

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QProgressBar>
#include <QSlider>
#include <QTest>
#include <QTreeView>

#include "FakeTimerHost.h"
#include "MainWindowRig.h"
#include "Opcodes.h"
#include "ResourceIds.h"
#include "Scaling.h"

// One step as the operator types it into the entry boxes.
struct StepEntry {
    std::int32_t duration;
    std::int32_t a, b, c, d;
    bool pause;
};

// The main window with its timers on the fake clock, and the profile area's controls.
struct ProfileRig : MainWindowRig {
    FakeTimerHost timers{clock};

    explicit ProfileRig(int controllers_ = 4) : MainWindowRig(controllers_) {}
    // The window's runner lets go of the timers before they go.
    ~ProfileRig() { window.reset(); }

    // As the main window's rig, with no message of discovery left over.
    CVerrinDlg& Open()
    {
        MainWindowRig::Open();
        window->UseTimerHost(timers);
        prompts.messages.clear();
        return *window;
    }

    void ForgetCommands()
    {
        for (int i = 0; i < controllers; ++i)
            bus.Controller(i).commands.clear();
    }

    bool Ticked(int id) const { return Control<QAbstractButton>(id)->isChecked(); }
    void SetText(int id, const QString& text) { Control<QLineEdit>(id)->setText(text); }

    // Fills the entry boxes and presses Add.
    void Add(const StepEntry& step)
    {
        SetText(IDC_DURATION, QString::number(step.duration));
        const std::int32_t percents[] = {step.a, step.b, step.c, step.d};
        for (int panel = 0; panel < 4; ++panel)
            SetText(IDC_STEP_PERCENTS[panel], QString::number(percents[panel]));
        Control<QAbstractButton>(IDC_PAUSE_AFTER_STEP)->setChecked(step.pause);
        Click(IDC_ADD);
    }

    QTreeView* List() const { return Control<QTreeView>(IDC_STEP_LIST); }
    int Rows() const { return List()->model()->rowCount(); }

    std::vector<std::string> RowTexts(int row) const
    {
        std::vector<std::string> texts;
        const QAbstractItemModel* model = List()->model();
        for (int column = 0; column < model->columnCount(); ++column)
            texts.push_back(model->index(row, column).data().toString().toStdString());
        return texts;
    }

    // Clicks a row as the operator does, with optional modifiers.
    void ClickRow(int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTreeView* list = List();
        const QRect rect = list->visualRect(list->model()->index(row, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers, rect.center());
    }

    // Clicks the empty part of the list below the last row.
    void ClickBelowRows()
    {
        QTreeView* list = List();
        const QPoint below(10, list->viewport()->height() - 2);
        ASSERT_FALSE(list->indexAt(below).isValid());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, below);
    }

    int LedsTicked() const
    {
        int ticked = 0;
        for (int id : IDC_LEDS)
            ticked += Ticked(id) ? 1 : 0;
        return ticked;
    }

    QProgressBar* Bar(int id) const { return Control<QProgressBar>(id); }
    int Slider() const { return Control<QSlider>(IDC_SLIDER)->value(); }
    WindowRef Owner() const { return static_cast<const QWidget*>(window.get()); }
};

inline Bytes On(std::uint8_t level) { return {CMD_OUTPUT_ON, level}; }
inline Bytes Off() { return {CMD_OUTPUT_OFF}; }
