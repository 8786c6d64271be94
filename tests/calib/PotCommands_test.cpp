/*
 * Tests the console's pot, Set All, Burn All and PWM buttons against the controller emulator.
 * SetUp seeds every pot so that its volatile wiper holds 100 plus its index and its non-volatile
 * wiper holds 200 plus its index. It then opens a live panel and the console and starts recording,
 * so Sent and Opcodes list only the commands a test's clicks cause. Fault settings make the
 * emulator stay silent for a number of commands. This exercises the resynchronise-and-retry paths,
 * the message boxes, and whether the cells show the device or the console's table.
 */
#include "ConsoleFixture.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using Texts = std::vector<std::string>;

class PotCommandsTest : public ConsoleTest {
protected:
    void SetUp() override
    {
        // With these values every cell value names its pot and map: 104 is pot 4's volatile wiper
        // and 204 is its non-volatile wiper.
        for (int pot = 0; pot < POT_COUNT; ++pot)
            controller.pots[pot] = {static_cast<std::uint8_t>(100 + pot), static_cast<std::uint8_t>(200 + pot)};
        OpenLivePanel();
        OpenConsole();
        StartRecording();
    }
};

}  // namespace

TEST_F(PotCommandsTest, SetSendsTheBoxValueAndReadsThePotBack)
{
    const struct {
        const char* box;
        std::uint8_t sent;
    } cases[] = {{"255", 255}, {"0", 0}, {"", 0}, {"abc", 0}, {"17", 17}};
    for (const auto& c : cases) {
        StartRecording();
        SelectPot(2);
        Type(IDC_POT_VALUE, c.box);
        Click(IDC_POT_SET);
        // Each Set is followed by a read of the same pot.
        EXPECT_EQ(Sent(), (std::vector<Bytes>{{CMD_SET_POT, 2, c.sent}, {CMD_READ_POT, 2}})) << c.box;
        EXPECT_TRUE(prompts.messages.empty()) << c.box;
        // Index 2 is captioned "3", and only the volatile cell changes.
        EXPECT_EQ(VolatileCell(2)->text(), QString("3\npot: %1").arg(c.sent));
        EXPECT_EQ(NonVolatileCell(2)->text(), "3\npot: 202");
        // Focus returns to the value box with its text selected, so the next typed value replaces
        // it.
        EXPECT_EQ(dialog->focusWidget(), Edit(IDC_POT_VALUE));
        EXPECT_EQ(Edit(IDC_POT_VALUE)->selectedText(), Edit(IDC_POT_VALUE)->text());
    }
}

TEST_F(PotCommandsTest, BeforeAnyClickTheSelectedPotIsPotOne)
{
    // No cell was clicked, so the burn goes to pot 0.
    Type(IDC_POT_VALUE, "9");
    Click(IDC_POT_BURN);
    EXPECT_EQ(Sent(), (std::vector<Bytes>{{CMD_BURN_POT, 0, 9}, {CMD_READ_POT, 0}}));
    EXPECT_EQ(NonVolatileCell(0)->text(), "1\npot: 9");
}

TEST_F(PotCommandsTest, SetRecoversOnceAndRetriesOnce)
{
    SelectPot(4);
    Type(IDC_POT_VALUE, "50");

    // With one unanswered Set, the console resynchronises, retries once and then reads back, and
    // shows no box.
    controller.faults.silent[CMD_SET_POT] = 1;
    Click(IDC_POT_SET);
    EXPECT_EQ(Opcodes(), (Bytes{CMD_SET_POT, CMD_RESYNC, CMD_SET_POT, CMD_READ_POT}));
    EXPECT_TRUE(prompts.messages.empty());
    EXPECT_EQ(CellValue(VolatileCell(4)), 50);
}

TEST_F(PotCommandsTest, SetFailingTwiceStillReadsBackAndShowsTwoBoxes)
{
    SelectPot(4);
    Type(IDC_POT_VALUE, "50");
    // With two unanswered Sets, the one retry also fails. The read-back still runs and finds the
    // old 104, so a failure box and a mismatch box follow, and the cell shows the device's 104.
    controller.faults.silent[CMD_SET_POT] = 2;
    Click(IDC_POT_SET);

    EXPECT_EQ(Opcodes(), (Bytes{CMD_SET_POT, CMD_RESYNC, CMD_SET_POT, CMD_READ_POT}));
    EXPECT_EQ(prompts.Texts(), (Texts{"Failure code during set: 13", "read and write do not match: 104 vs. 50"}));
    EXPECT_EQ(CellValue(VolatileCell(4)), 104);
}

TEST_F(PotCommandsTest, FailingReadBackIsRetriedOnceThenReported)
{
    SelectPot(1);
    Type(IDC_POT_VALUE, "60");
    // The read-back is retried once after a resync, and then one box reports the failure. The
    // controller holds 60, while the cell keeps the table's 201.
    controller.faults.silent[CMD_READ_POT] = SILENT_ALWAYS;
    Click(IDC_POT_BURN);

    EXPECT_EQ(Opcodes(), (Bytes{CMD_BURN_POT, CMD_READ_POT, CMD_RESYNC, CMD_READ_POT}));
    EXPECT_EQ(prompts.Texts(), Texts{"Failure code during read: 13"});
    EXPECT_EQ(controller.pots[1].nonVolatileValue, 60);
    EXPECT_EQ(CellValue(NonVolatileCell(1)), 201);
}

TEST_F(PotCommandsTest, BurnComparesTheNonVolatileWiper)
{
    SelectPot(0);
    Type(IDC_POT_VALUE, "100");  // the volatile wiper already holds 100
    // Burn compares against the non-volatile wiper, 200 for pot 0, so the mismatch shows even
    // though the volatile wiper already matches.
    controller.faults.silent[CMD_BURN_POT] = SILENT_ALWAYS;
    Click(IDC_POT_BURN);
    EXPECT_EQ(prompts.Texts(), (Texts{"Failure code during set: 13", "read and write do not match: 200 vs. 100"}));
}

TEST_F(PotCommandsTest, ReadShowsTheDeviceButLeavesTheTableAlone)
{
    controller.pots[5] = {77, 78};
    SelectPot(5);
    // Read sends one command and updates both cells from the device.
    Click(IDC_POT_READ);
    EXPECT_EQ(Sent(), (std::vector<Bytes>{{CMD_READ_POT, 5}}));
    EXPECT_EQ(VolatileCell(5)->text(), "6\npot: 77");
    EXPECT_EQ(NonVolatileCell(5)->text(), "6\npot: 78");

    // Selecting the pot again fills the box with 105 from the table, not the 77 just read.
    SelectPot(5);
    EXPECT_EQ(Edit(IDC_POT_VALUE)->text(), "105");
}

TEST_F(PotCommandsTest, FailedReadIsNotRetriedAndLeavesTheCells)
{
    controller.pots[5] = {77, 78};
    SelectPot(5);
    // A single unanswered read gives one box, with no resync and no retry. The cells keep their
    // seeded values.
    controller.faults.silent[CMD_READ_POT] = 1;
    Click(IDC_POT_READ);
    EXPECT_EQ(Opcodes(), Bytes{CMD_READ_POT});
    EXPECT_EQ(prompts.Texts(), Texts{"Error reading the pot wiper values."});
    EXPECT_EQ(CellValue(VolatileCell(5)), 105);
    EXPECT_EQ(CellValue(NonVolatileCell(5)), 205);
}

TEST_F(PotCommandsTest, SetAllWritesEveryWiperAndRefreshesFromTheDevice)
{
    Type(IDC_SET_ALL_VALUE, "44");
    Click(IDC_SET_ALL);
    // The write-all command is the opcode followed by one byte per pot.
    Bytes writeAll(1 + POT_COUNT, 44);
    writeAll[0] = CMD_WRITE_POTS;
    EXPECT_EQ(Sent(), (std::vector<Bytes>{writeAll, {CMD_READ_POTS}}));
    EXPECT_TRUE(prompts.messages.empty());
    for (int pot = 0; pot < POT_COUNT; ++pot) {
        EXPECT_EQ(CellValue(VolatileCell(pot)), 44);
        EXPECT_EQ(CellValue(NonVolatileCell(pot)), 200 + pot);
    }
}

TEST_F(PotCommandsTest, SetAllRecoversTwiceAndNeverTriesAThirdTime)
{
    Type(IDC_SET_ALL_VALUE, "5");
    controller.faults.silent[CMD_WRITE_POTS] = SILENT_ALWAYS;
    Click(IDC_SET_ALL);
    // Two resyncs and one retry, and then the read-all still runs. The cells keep the table's
    // values, 100 for pot 0.
    EXPECT_EQ(Opcodes(), (Bytes{CMD_WRITE_POTS, CMD_RESYNC, CMD_RESYNC, CMD_WRITE_POTS, CMD_READ_POTS}));
    EXPECT_EQ(prompts.Texts(), Texts{"Error sending all of the pot values."});
    EXPECT_EQ(CellValue(VolatileCell(0)), 100);
}

TEST_F(PotCommandsTest, SetAllWhoseReadBackTimesOutKeepsTheTable)
{
    Type(IDC_SET_ALL_VALUE, "5");
    // The write reached the controller, since pot 7 holds 5, but the failed read-all leaves the
    // cells at the table's 107.
    controller.faults.silent[CMD_READ_POTS] = 1;
    Click(IDC_SET_ALL);
    EXPECT_EQ(prompts.Texts(), Texts{"Timeout getting pot values."});
    EXPECT_EQ(controller.pots[7].volatileValue, 5);
    EXPECT_EQ(CellValue(VolatileCell(7)), 107);
}

TEST_F(PotCommandsTest, BurnAllBurnsTheTableVolatileWipersAndReportsTheTime)
{
    controller.faults.replyDelayMs = 40;
    Click(IDC_BURN_ALL);
    // Burn All sends the table's volatile values, 100 plus the index. The 40 ms reply delay
    // becomes the reported time.
    Bytes burnAll{CMD_BURN_POTS};
    for (int pot = 0; pot < POT_COUNT; ++pot)
        burnAll.push_back(static_cast<std::uint8_t>(100 + pot));
    EXPECT_EQ(Sent(), std::vector<Bytes>{burnAll});
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].text, "Pots burned to non-volatile wipers in 40 ms.");
    EXPECT_EQ(prompts.messages[0].caption, "Pots Burned");
    EXPECT_EQ(CellValue(NonVolatileCell(9)), 109);
}

TEST_F(PotCommandsTest, FailedBurnAllTimeIncludesTheErrorBoxAndTheMapShowsTheVolatileValues)
{
    controller.faults.silent[CMD_BURN_POTS] = 2;
    // The fake clock is advanced while the error box is up, standing for the time the operator
    // leaves it open.
    prompts.onMessage = [this](const Message& message) {
        if (message.text == "Error burning all pots.")
            clock.Advance(3000);
    };
    Click(IDC_BURN_ALL);

    EXPECT_EQ(Opcodes(), (Bytes{CMD_BURN_POTS, CMD_RESYNC, CMD_BURN_POTS}));
    // Two burn time-outs of 5000 ms each, and the 3000 ms the error box stayed open.
    EXPECT_EQ(prompts.Texts(), (Texts{"Error burning all pots.", "Pots burned to non-volatile wipers in 13000 ms."}));
    // After the failed burn, the non-volatile cells show the volatile values that were sent.
    for (int pot = 0; pot < POT_COUNT; ++pot)
        EXPECT_EQ(CellValue(NonVolatileCell(pot)), 100 + pot);

    // The table keeps the non-volatile wipers it read: a Set whose read-back
    // fails refreshes the pot's cells from the table alone.
    controller.faults.silent[CMD_READ_POT] = SILENT_ALWAYS;
    SelectPot(3);
    Click(IDC_POT_SET);
    // 203 is the table's non-volatile value read when the console opened, not the 103 the map
    // showed after the failed burn.
    EXPECT_EQ(CellValue(NonVolatileCell(3)), 203);
}

TEST_F(PotCommandsTest, PwmSetsTheMirrorFirstThenSendsTheRawLevel)
{
    // The one unanswered output-on command raises no box and no resync, yet the panel's mirror
    // already holds on and 44, because the mirror is set before sending.
    controller.faults.silent[CMD_OUTPUT_ON] = 1;
    Type(IDC_PWM_VALUE, "44");
    Click(IDC_PWM_SET);
    EXPECT_EQ(Sent(), (std::vector<Bytes>{{CMD_OUTPUT_ON, 44}}));
    EXPECT_TRUE(panel.m_outputOn);
    EXPECT_EQ(panel.m_outputLevel, 44);
    EXPECT_TRUE(prompts.messages.empty());
    EXPECT_EQ(dialog->focusWidget(), Edit(IDC_PWM_VALUE));
    EXPECT_EQ(Edit(IDC_PWM_VALUE)->selectedText(), "44");

    Click(IDC_PWM_OFF);
    EXPECT_EQ(Sent().back(), Bytes{CMD_OUTPUT_OFF});
    EXPECT_FALSE(panel.m_outputOn);
    // Off clears the on flag but keeps the level at 44.
    EXPECT_EQ(panel.m_outputLevel, 44);
    EXPECT_FALSE(controller.outputOn);
}

TEST_F(PotCommandsTest, NumbersOutside0To255AreRefusedAndNothingIsSent)
{
    const struct {
        int box;
        int button;
    } boxes[] = {{IDC_POT_VALUE, IDC_POT_SET},
                 {IDC_POT_VALUE, IDC_POT_BURN},
                 {IDC_SET_ALL_VALUE, IDC_SET_ALL},
                 {IDC_PWM_VALUE, IDC_PWM_SET}};
    for (const auto& b : boxes) {
        // The values include some too large for a 32-bit int. These must be refused as out of
        // range too.
        for (const char* typed : {"256", "-1", "300", "99999999999", "-99999999999"}) {
            SCOPED_TRACE(std::to_string(b.button) + " " + typed);
            StartRecording();
            SelectPot(2);
            Type(b.box, typed);
            Click(b.button);
            EXPECT_TRUE(Sent().empty());
            ASSERT_EQ(prompts.messages.size(), 1u);
            EXPECT_EQ(prompts.messages[0].text, "Enter a value from 0 to 255.");
            // The box carries the console's own caption.
            EXPECT_EQ(prompts.messages[0].caption, "Orvex Reror Calibration");
            EXPECT_FALSE(panel.m_outputOn);
            EXPECT_EQ(CellValue(VolatileCell(2)), 102);
            EXPECT_EQ(CellValue(NonVolatileCell(2)), 202);
            EXPECT_EQ(CellValue(VolatileCell(0)), 100);
            // The refused text stays, and focus returns to its box.
            EXPECT_EQ(Edit(b.box)->text(), typed);
            EXPECT_EQ(dialog->focusWidget(), Edit(b.box));
        }
    }
}
