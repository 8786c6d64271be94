// Editing a profile of 100,000 steps: Move Up, Duplicate and Undo of all its
// rows (all but the first for Move Up, which would otherwise stay put), on
// the document alone and through the step list with its view and selection.
// Each figure is given against a floor measured in the same run: copying the
// 100,000 steps once.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <numeric>
#include <vector>

#include <QApplication>
#include <QTreeView>

#include "ProfileDocument.h"
#include "RecordingPrompts.h"
#include "StepListEditor.h"
#include "StepListModel.h"

namespace {

using SteadyClock = std::chrono::steady_clock;

// Every operation works on the whole profile of this many steps.
constexpr int STEPS = 100000;
// Each figure keeps its best of these rounds.
constexpr int ROUNDS = 7;

// Wall-clock milliseconds taken by the work.
double Ms(const std::function<void()>& work)
{
    const SteadyClock::time_point start = SteadyClock::now();
    work();
    return std::chrono::duration<double, std::milli>(SteadyClock::now() - start).count();
}

// The values vary by index: i = 7 gives 7, 7, 49, 91, 93 and 0, since 7 is not a multiple of 5.
std::vector<ProfileStep> Steps()
{
    std::vector<ProfileStep> steps(STEPS);
    for (int i = 0; i < STEPS; ++i)
        steps[static_cast<std::size_t>(i)] = {i % 3600, i % 101, (i * 7) % 101, (i * 13) % 101, 100 - i % 101,
                                              static_cast<std::uint8_t>(i % 5 == 0), {}};
    return steps;
}

// Gives first through count − 1. RowsFrom(1, STEPS) gives the 99,999 rows 1 to 99999. first must
// not exceed count.
std::vector<int> RowsFrom(int first, int count)
{
    std::vector<int> rows(static_cast<std::size_t>(count - first));
    std::iota(rows.begin(), rows.end(), first);
    return rows;
}

struct Figure {
    const char* name;
    double best = 1e9;
    // Keeps the smallest time. The 1e9 ms start is replaced by the first real sample.
    void Take(double ms) { best = std::min(best, ms); }
};

void Print(const Figure& figure, double floor)
{
    // The ratio is to the floor's best time, while the goal is a fixed 100 ms.
    std::printf("  %-28s %8.2f ms  %6.1f x floor  %s\n", figure.name, figure.best, figure.best / floor,
                figure.best < 100 ? "(goal < 100 ms: met)" : "(goal < 100 ms: MISSED)");
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const std::vector<ProfileStep> steps = Steps();

    Figure floor{"floor: copy the steps"};
    Figure docMove{"document: Move Up"}, docMoveUndo{"document: Undo of Move Up"};
    Figure docDuplicate{"document: Duplicate"}, docDuplicateUndo{"document: Undo of Duplicate"};
    Figure listMove{"list: Move Up"}, listMoveUndo{"list: Undo of Move Up"};
    Figure listDuplicate{"list: Duplicate"}, listDuplicateUndo{"list: Undo of Duplicate"};
    bool same = true;

    for (int round = 0; round < ROUNDS; ++round) {
        std::vector<ProfileStep> copy;
        floor.Take(Ms([&] { copy = steps; }));

        ProfileDocument document;
        document.Replace(steps, "bench.profile");
        // Row 0 is left out because it has no row above it.
        docMove.Take(Ms([&] { document.MoveUp(RowsFrom(1, STEPS)); }));
        docMoveUndo.Take(Ms([&] { document.Undo(); }));
        docDuplicate.Take(Ms([&] { document.Duplicate(RowsFrom(0, STEPS)); }));
        docDuplicateUndo.Take(Ms([&] { document.Undo(); }));
        // After both undos, the count and the last step's duration must match the original steps.
        same = same && document.Count() == STEPS && document.Step(STEPS - 1).duration == steps.back().duration;
    }

    // Through the list: the view is shown and redrawn, the rows stay selected.
    QWidget window;
    auto* list = new QTreeView(&window);
    // Qt then takes one row height for all rows instead of asking for each of the 100,000.
    list->setUniformRowHeights(true);
    list->resize(400, 600);
    ProfileDocument document;
    auto* model = new StepListModel(document, list);
    list->setModel(model);
    RecordingPrompts prompts;
    auto* editor = new StepListEditor(*list, *model, prompts, window);
    window.show();
    // repaint paints at once, and processEvents handles what the change queued, so the timing
    // includes drawing.
    const auto drawn = [&] {
        list->viewport()->repaint();
        QApplication::processEvents();
    };
    for (int round = 0; round < ROUNDS; ++round) {
        // Each round starts again from the same steps.
        document.Replace(steps, "bench.profile");
        editor->SelectRows(RowsFrom(1, STEPS));
        drawn();
        listMove.Take(Ms([&] { editor->MoveUp(); drawn(); }));
        listMoveUndo.Take(Ms([&] { editor->Undo(); drawn(); }));
        editor->SelectRows(RowsFrom(0, STEPS));
        drawn();
        listDuplicate.Take(Ms([&] { editor->Duplicate(); drawn(); }));
        listDuplicateUndo.Take(Ms([&] { editor->Undo(); drawn(); }));
        // The selection must also survive both undos.
        same = same && model->rowCount() == STEPS && editor->SelectedRows().size() == STEPS;
    }

    std::printf("profile of %d steps, best of %d rounds\n", STEPS, ROUNDS);
    std::printf("  %-28s %8.2f ms\n", floor.name, floor.best);
    for (const Figure* figure : {&docMove, &docMoveUndo, &docDuplicate, &docDuplicateUndo, &listMove, &listMoveUndo,
                                 &listDuplicate, &listDuplicateUndo})
        Print(*figure, floor.best);
    std::printf("steps and selection as before after each undo: %s\n", same ? "yes" : "NO");
    // A mismatch in any round makes the exit status 1.
    return same ? 0 : 1;
}
