#include <cstdio>
#include <regex>

#include "CalibDialogTemplate.h"
#include "Opcodes.h"
#include "ResourceIds.h"
#include "VanishRig.h"
#include "calibDlg.h"

// The calibration console on panel A while its controller is unplugged in the
// middle of a command: every click ends within its time-outs, reports what
// failed, and the next click fails at once.
namespace {

struct ExpectedBox {
    const char* text;  // "%d" stands for any number
    const char* caption;
};

struct ConsoleVanishCase {
    const char* name;
    int button;
    // Makes the controller slow, so that the unplugging finds the console waiting.
    std::function<void(ControllerFaults&)> slow;
    std::vector<ExpectedBox> boxes;
    // The longest the click may take by its time-outs, retries included.
    long budgetMs;
};

void PrintTo(const ConsoleVanishCase& c, std::ostream* os)
{
    *os << c.name;
}

void SlowReply(ControllerFaults& f)
{
    f.replyDelayMs = 2000;
}

// The command is refused at once, and the recovery that follows waits.
void SlowRecovery(ControllerFaults& f)
{
    f.ackByte = 0x55;
    f.silent[CMD_RESYNC] = SILENT_ALWAYS;
}

const std::vector<ExpectedBox> SET_ALL_BOXES = {{"Error sending all of the pot values.", ""}, {"Timeout getting pot values.", ""}};
const std::vector<ExpectedBox> BURN_ALL_BOXES = {{"Error burning all pots.", ""},
                                                 {"Pots burned to non-volatile wipers in %d ms.", "Pots Burned"}};
// Write, two recoveries, write again, read back.
constexpr long SET_ALL_BUDGET = COMMAND_TIMEOUT_MS + 2 * READ_TIMEOUT_MS + COMMAND_TIMEOUT_MS + READ_TIMEOUT_MS;
// Burn, recovery, burn again.
constexpr long BURN_ALL_BUDGET = BURN_POTS_TIMEOUT_MS + READ_TIMEOUT_MS + BURN_POTS_TIMEOUT_MS;

const ConsoleVanishCase CASES[] = {
    {"SetAllDuringTheWrite", IDC_SET_ALL, SlowReply, SET_ALL_BOXES, SET_ALL_BUDGET},
    {"SetAllDuringTheRecovery", IDC_SET_ALL, SlowRecovery, SET_ALL_BOXES, SET_ALL_BUDGET},
    {"BurnAllDuringTheBurn", IDC_BURN_ALL, SlowReply, BURN_ALL_BOXES, BURN_ALL_BUDGET},
    {"BurnAllDuringTheRecovery", IDC_BURN_ALL, SlowRecovery, BURN_ALL_BOXES, BURN_ALL_BUDGET},
    {"ConfigurationSendAwaitingTheAcknowledgement", IDC_CONFIG_SEND, SlowReply, {{"Error setting the configuration.", ""}},
     WRITE_CONFIG_TIMEOUT_MS},
};

// The number that stands for "%d" in `pattern`, or -1 when `text` does not match it.
long NumberIn(const std::string& text, const std::string& pattern)
{
    const auto at = pattern.find("%d");
    if (at == std::string::npos)
        return text == pattern ? 0 : -1;
    const std::regex matcher(std::regex_replace(pattern.substr(0, at), std::regex(R"([.])"), R"(\.)") + "(\\d+)" +
                             std::regex_replace(pattern.substr(at + 2), std::regex(R"([.])"), R"(\.)"));
    std::smatch match;
    return std::regex_match(text, match, matcher) ? std::stol(match[1]) : -1;
}

class ConsoleVanish : public VanishRig, public ::testing::WithParamInterface<ConsoleVanishCase> {
protected:
    std::unique_ptr<calibDlg> console;

    // Opens the console on panel A, as the service gate does.
    void OpenConsole()
    {
        console = std::make_unique<calibDlg>(window->Reror(0), prompts, clock);
        console->OnInitDialog();
        console->show();
        ASSERT_TRUE(prompts.messages.empty());
        Forget(first);
    }

    QAbstractButton* Button(int id) const { return FindControl<QAbstractButton>(*console, id); }

    // The boxes shown since message `from` match the expected ones; each
    // reported time lies within the click's.
    void ExpectBoxes(std::size_t from, const std::vector<ExpectedBox>& expected, long clickMs)
    {
        ASSERT_EQ(prompts.messages.size() - from, expected.size()) << ::testing::PrintToString(prompts.Texts());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            const Message& box = prompts.messages[from + i];
            const long number = NumberIn(box.text, expected[i].text);
            EXPECT_GE(number, 0) << box.text;
            EXPECT_LE(number, clickMs + 1) << box.text;  // the two clocks cut milliseconds apart differently
            EXPECT_EQ(box.caption, expected[i].caption);
        }
    }
};

}  // namespace

TEST_P(ConsoleVanish, ClickEndsWithinItsTimeoutsReportsAndTheNextFailsAtOnce)
{
    const ConsoleVanishCase& c = GetParam();
    OpenConsole();
    SetFaults(first, c.slow);

    long elapsed = 0;
    {
        UnplugLater unplug(first, UNPLUG_DELAY);
        elapsed = TimedClick(Button(c.button));
    }
    ASSERT_TRUE(first.Vanished());
    EXPECT_FALSE(Commands(first).empty());  // the click had reached the controller
    EXPECT_LT(elapsed, c.budgetMs + SlackMs());
    ExpectBoxes(0, c.boxes, elapsed);

    const std::size_t before = prompts.messages.size();
    const long again = TimedClick(Button(c.button));
    EXPECT_LT(again, SlackMs());
    ExpectBoxes(before, c.boxes, again);
    EXPECT_TRUE(Commands(second).empty());

    // Closed, the console leaves a main window that drives panel B as before.
    console.reset();
    QTest::mouseClick(FindControl<QAbstractButton>(*window, IDC_REROR_B), Qt::LeftButton);
    auto* direct = FindControl<QLineEdit>(*window, IDC_DIRECT);
    Type(direct, "40");
    QTest::mouseClick(FindControl<QAbstractButton>(*window, IDC_DIRECT_SET), Qt::LeftButton);
    EXPECT_EQ(Commands(second), (std::vector<Bytes>{{CMD_OUTPUT_ON, 101}}));

    std::printf("%s: %ld ms while unplugging (budget %ld ms); again: %ld ms\n", c.name, elapsed, c.budgetMs, again);
}

INSTANTIATE_TEST_SUITE_P(Unplugged, ConsoleVanish, ::testing::ValuesIn(CASES),
                         [](const ::testing::TestParamInfo<ConsoleVanishCase>& info) { return info.param.name; });
