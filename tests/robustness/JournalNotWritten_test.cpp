#include <sys/stat.h>

#include <QDir>
#include <QLabel>
#include <QTemporaryDir>

#include "FilePermissionsHold.h"
#include "Opcodes.h"
#include "ResourceIds.h"
#include "VanishRig.h"

// A run whose journal cannot be created in the folder it is given goes on
// as if it had one: each step at its moment at the controller, no box that
// would hold it, and the badge under the logo says what is missing.
namespace {

class JournalNotWritten : public VanishRig {
protected:
    QTemporaryDir parent;
    QString folder;

    void SetUp() override
    {
        VanishRig::SetUp();
        folder = parent.filePath("runs");
        ASSERT_TRUE(QDir().mkpath(folder));
        ASSERT_EQ(::chmod(folder.toLocal8Bit().constData(), 0555), 0);
        window->SetJournalFolder(folder.toStdString());
    }
};

}  // namespace

TEST_F(JournalNotWritten, TheRunGoesOnOnTimeAndTheBadgeSaysSo)
{
    for (const char* percent : {"10", "20", "30"}) {
        Type(FindControl<QLineEdit>(*window, IDC_DURATION), "1");
        Type(FindControl<QLineEdit>(*window, IDC_PERCENT_A), percent);
        QTest::mouseClick(FindControl<QAbstractButton>(*window, IDC_ADD), Qt::LeftButton);
    }
    auto* badge = window->findChild<QLabel*>("simulationBadge");
    ASSERT_NE(badge, nullptr);
    ASSERT_FALSE(badge->isVisibleTo(window.get()));

    {
        // The journal is made on the window's own thread.
        FilePermissionsHold permissions;
        QTest::mouseClick(FindControl<QAbstractButton>(*window, IDC_RUN_ONCE), Qt::LeftButton);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !window->ProfileRunning(); }, 6000));
    }

    // The controller's commands since the start, with when each arrived.
    const std::vector<Bytes> sent = Commands(first);
    const std::vector<std::int64_t> arrivals = first.CommandArrivalsNs();
    ASSERT_GE(arrivals.size(), sent.size());
    const std::size_t offset = arrivals.size() - sent.size();
    std::vector<std::int64_t> stepsAt;
    for (std::size_t k = 0; k < sent.size(); ++k) {
        if (!sent[k].empty() && sent[k][0] == CMD_OUTPUT_ON)
            stepsAt.push_back(arrivals[offset + k]);
    }
    ASSERT_EQ(stepsAt.size(), 3u);
    for (std::size_t step = 1; step < stepsAt.size(); ++step)
        EXPECT_NEAR(static_cast<double>(stepsAt[step] - stepsAt[0]) / 1e6, 1000.0 * static_cast<double>(step),
                    static_cast<double>(SlackMs()))
            << "step " << step + 1;

    EXPECT_TRUE(prompts.messages.empty()) << "a box held the run";
    EXPECT_TRUE(badge->isVisibleTo(window.get()));
    EXPECT_EQ(badge->text(), "Run journal not written");
    EXPECT_EQ(badge->toolTip(), "No run journal could be created in " + folder +
                                    ": Permission denied. The run goes on without its journal.");
    EXPECT_TRUE(QDir(folder).isEmpty());
    EXPECT_EQ(window->JournalPath(), "");
}
