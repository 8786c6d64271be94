#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QDeadlineTimer>

#include "CReror.h"
#include "Opcodes.h"
#include "PtyRig.h"

// Posted commands through the serial bus to emulated controllers on
// pseudo-terminals, answered from Qt's event loop in real time.
namespace {

using Bytes = std::vector<std::uint8_t>;

const std::uint8_t ON_40[] = {CMD_OUTPUT_ON, 101};
const std::uint8_t ON_20[] = {CMD_OUTPUT_ON, 50};
const std::uint8_t OFF[] = {CMD_OUTPUT_OFF};

struct Panels {
    explicit Panels(const RerorLink& link) : records{CReror{link}, CReror{link}, CReror{link}, CReror{link}} {}
    CReror records[4];
};

// Runs the event loop until `done` holds, for 5 s at the most.
void LoopUntil(const std::function<bool()>& done)
{
    const QDeadlineTimer limit(5000);
    while (!done() && !limit.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
}

class PostedCommandsTest : public ::testing::Test, public PtyRig {
protected:
    std::unique_ptr<Panels> panels = std::make_unique<Panels>(link);
    CReror& a = panels->records[0];
    CReror& b = panels->records[1];

    void SetUp() override
    {
        DiscoverPanels(panels->records, link, nullptr);
        ASSERT_FALSE(a.m_simulated);
        ASSERT_FALSE(b.m_simulated);
        Forget(first);
        Forget(second);
    }
};

// Sent one after another and waited for in turn, a silent panel A would hold
// panel B's command back by its whole time-out.
TEST_F(PostedCommandsTest, ASilentPanelHoldsUpNoOtherPanel)
{
    SetFaults(first, [](ControllerFaults& faults) { faults.silentToAll = true; });
    std::vector<std::string> ended;
    a.Post(ON_40, COMMAND_TIMEOUT_MS, [&](LinkStatus status) { ended.push_back("A " + std::to_string(status)); });
    b.Post(ON_40, COMMAND_TIMEOUT_MS, [&](LinkStatus status) { ended.push_back("B " + std::to_string(status)); });
    // B's answer may be back already when its wait begins; A's time-out can
    // only have passed if posting waited for A.
    EXPECT_TRUE(ended.empty() || ended == std::vector<std::string>{"B 0"}) << "posting waited for panel A";

    LoopUntil([&] { return ended.size() == 2; });

    EXPECT_EQ(ended, (std::vector<std::string>{"B 0", "A 13"}));
    EXPECT_EQ(Commands(first), (std::vector<Bytes>{{CMD_OUTPUT_ON, 101}}));
    EXPECT_EQ(Commands(second), (std::vector<Bytes>{{CMD_OUTPUT_ON, 101}}));
}

// The controller takes one command at a time: the next goes out only once
// the one before is acknowledged.
TEST_F(PostedCommandsTest, OnePanelsCommandsGoOutInOrderEachAfterTheAnswerToTheLast)
{
    SetFaults(first, [](ControllerFaults& faults) { faults.replyDelayMs = 30; });
    std::vector<LinkStatus> statuses;
    std::vector<std::size_t> receivedAtEachAnswer;
    auto done = [&](LinkStatus status) {
        statuses.push_back(status);
        receivedAtEachAnswer.push_back(Commands(first).size());
    };
    a.Post(ON_40, COMMAND_TIMEOUT_MS, done);
    a.Post(OFF, COMMAND_TIMEOUT_MS, done);
    a.Post(ON_20, COMMAND_TIMEOUT_MS, done);

    LoopUntil([&] { return statuses.size() == 3; });

    EXPECT_EQ(statuses, (std::vector<LinkStatus>{LINK_OK, LINK_OK, LINK_OK}));
    EXPECT_EQ(receivedAtEachAnswer, (std::vector<std::size_t>{1, 2, 3}));
    EXPECT_EQ(Commands(first), (std::vector<Bytes>{{CMD_OUTPUT_ON, 101}, {CMD_OUTPUT_OFF}, {CMD_OUTPUT_ON, 50}}));
    EXPECT_TRUE(a.NothingPosted());
}

void Silent(PtyController& controller)
{
    PtyRig::SetFaults(controller, [](ControllerFaults& faults) { faults.silentToAll = true; });
}

void Nothing(PtyController&) {}

struct StatusCase {
    const char* name;
    std::function<void(PtyController&)> beforePosting;
    std::function<void(PtyController&)> whileWaiting;
    LinkStatus expected;
};

TEST(PostedCommands, APostedCommandEndsWithTheStatusTransactWouldGive)
{
    const StatusCase cases[] = {
        {"acknowledged", Nothing, Nothing, LINK_OK},
        {"silent", Silent, Nothing, LINK_TIMEOUT},
        {"wrong acknowledgement",
         [](PtyController& c) { PtyRig::SetFaults(c, [](ControllerFaults& f) { f.ackByte = 0x55; }); }, Nothing,
         LINK_BAD_ACK},
        {"answer after the time-out",
         [](PtyController& c) { PtyRig::SetFaults(c, [](ControllerFaults& f) { f.replyDelayMs = 400; }); }, Nothing,
         LINK_TIMEOUT},
        {"unplugged while waiting", Silent, [](PtyController& c) { c.Vanish(); }, LINK_TIMEOUT},
    };
    for (const StatusCase& c : cases) {
        SCOPED_TRACE(c.name);
        PtyRig rig;
        Panels panels(rig.link);
        DiscoverPanels(panels.records, rig.link, nullptr);
        ASSERT_FALSE(panels.records[0].m_simulated);
        std::vector<LinkStatus> statuses;
        c.beforePosting(rig.first);
        panels.records[0].Post(ON_40, COMMAND_TIMEOUT_MS, [&](LinkStatus status) { statuses.push_back(status); });
        c.whileWaiting(rig.first);

        LoopUntil([&] { return !statuses.empty(); });

        EXPECT_EQ(statuses, std::vector<LinkStatus>{c.expected});
    }
}

// A direct command made while a posted one waits comes after it, on the wire
// and in time: its own answer is not taken for the posted one's.
TEST_F(PostedCommandsTest, ATransactionWaitsForWhatWasPostedBeforeIt)
{
    SetFaults(first, [](ControllerFaults& faults) { faults.replyDelayMs = 30; });
    std::vector<LinkStatus> posted;
    a.Post(ON_40, COMMAND_TIMEOUT_MS, [&](LinkStatus status) { posted.push_back(status); });

    const LinkStatus direct = a.Transact(OFF, 1, COMMAND_TIMEOUT_MS);

    EXPECT_EQ(posted, std::vector<LinkStatus>{LINK_OK});
    EXPECT_EQ(direct, LINK_OK);
    EXPECT_EQ(Commands(first), (std::vector<Bytes>{{CMD_OUTPUT_ON, 101}, {CMD_OUTPUT_OFF}}));
}

// The panels-off a Stop posts just before the program ends still reach the
// controller, though nobody runs the event loop again.
TEST_F(PostedCommandsTest, WhatWasPostedIsSentBeforeTheRecordGoes)
{
    SetFaults(first, [](ControllerFaults& faults) { faults.replyDelayMs = 30; });
    a.Post(ON_40, COMMAND_TIMEOUT_MS);
    a.Post(OFF, COMMAND_TIMEOUT_MS);

    panels.reset();

    EXPECT_EQ(Commands(first), (std::vector<Bytes>{{CMD_OUTPUT_ON, 101}, {CMD_OUTPUT_OFF}}));
}

}  // namespace
