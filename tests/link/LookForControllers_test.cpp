/*
 * Runs LookForControllers after discovery, using a table of scenarios: controllers plugged in
 * before start, more added afterwards, and queued answers to the leave-demo question. Newly found
 * controllers fill the next free panels in the bus's order, up to four. In demo mode the operator
 * is asked first, and a Yes sets the panels up as at start.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LinkFixture.h"
#include "LookForControllers.h"

namespace {

const int OWNER_TAG = 0;

struct Scenario {
    const char* name;
    std::vector<std::string> atStart;  // serial numbers plugged in before start
    std::vector<std::string> later;    // plugged in before the look
    std::vector<bool> answers;         // to the question, if asked
    LookResult expected;
    std::vector<std::string> serials;  // panels A.. offered after the look
    std::vector<std::string> boxes;    // texts the operator saw during the look
};

// Asked only in demo mode, when a new controller is found.
const char* LEAVE = "A controller was found. Leave Demo Mode and use it?";

const std::vector<Scenario> SCENARIOS = {
    {"one more controller becomes panel B", {"S1"}, {"S0"}, {}, {1, false}, {"S1", "S0"}, {}},
    {"two more fill panels B and C in the bus's order", {"S1"}, {"S3", "S2"}, {}, {2, false}, {"S1", "S3", "S2"}, {}},
    {"with four panels nothing more is offered", {"S1", "S2", "S3", "S4"}, {"S5"}, {}, {0, false},
     {"S1", "S2", "S3", "S4"}, {}},
    {"nothing new: nothing changes", {"S1"}, {}, {}, {0, false}, {"S1"}, {}},
    {"Demo Mode, Yes: set up as at start", {}, {"S7", "S8"}, {true}, {2, true}, {"S7", "S8"}, {LEAVE}},
    {"Demo Mode, No: stays in Demo Mode", {}, {"S7"}, {false}, {0, false},
     {"1234567", "7654321", "2468024", "1357901"}, {LEAVE}},
    {"Demo Mode, nothing found: no question", {}, {}, {}, {0, false},
     {"1234567", "7654321", "2468024", "1357901"}, {}},
};

}  // namespace

TEST(LookForControllers, ControllersNotInUseBecomeTheNextFreePanels)
{
    for (const Scenario& scenario : SCENARIOS) {
        SCOPED_TRACE(scenario.name);
        LinkFixture fixture;
        for (const std::string& serial : scenario.atStart)
            fixture.bus.AddController("Model", serial);
        CReror panels[4]{CReror(fixture.link), CReror(fixture.link), CReror(fixture.link), CReror(fixture.link)};
        DiscoverPanels(panels, fixture.link, &OWNER_TAG);
        std::vector<ControllerModel*> laterModels;
        for (const std::string& serial : scenario.later)
            laterModels.push_back(&fixture.bus.AddController("Model", serial));
        // Boxes from discovery are dropped so that only those shown during the look are compared.
        fixture.prompts.messages.clear();
        fixture.prompts.questionAnswers.assign(scenario.answers.begin(), scenario.answers.end());

        const LookResult result = LookForControllers(panels, fixture.link, &OWNER_TAG);

        EXPECT_EQ(result.taken, scenario.expected.taken);
        EXPECT_EQ(result.leftDemoMode, scenario.expected.leftDemoMode);
        std::vector<std::string> boxes;
        for (const Message& message : fixture.prompts.messages)
            boxes.push_back(message.text);
        EXPECT_EQ(boxes, scenario.boxes);
        const int offered = static_cast<int>(scenario.serials.size());
        // Panel A's count equals the number of panels offered, demo or live: four in demo mode,
        // otherwise one per controller in use.
        EXPECT_EQ(panels[0].m_deviceCount, offered);
        std::vector<std::string> serials;
        for (int i = 0; i < offered; ++i)
            serials.push_back(panels[i].m_serial);
        EXPECT_EQ(serials, scenario.serials);
        // A run stays simulated only if it started without controllers and did not accept the
        // question.
        const bool demo = !scenario.expected.leftDemoMode && scenario.atStart.empty();
        EXPECT_EQ(panels[0].m_simulated, demo);
        // Nothing reaches a controller that was not taken.
        for (std::size_t i = 0; i < laterModels.size(); ++i) {
            // Later controllers are taken in the order they were added, so the first result.taken
            // of them received bytes and the rest received none; with four panels already full, S5
            // receives nothing.
            const bool taken = static_cast<int>(i) < result.taken;
            EXPECT_EQ(laterModels[i]->received.empty(), !taken) << i;
        }
    }
}
