/*
 * Turns the head to given yaws around a ring of nodes and checks which one gets the gaze focus.
 * Each check needs a started session, a move onto the start node, a head direction and then a full
 * gaze tick, since focus changes nowhere else.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <glm/trigonometric.hpp>

#include "mission/navigation/navigation_test_support.h"

namespace Grimhollow::Gameplay {
namespace {

using NavNodes::NavNode;

struct GazeCase {
    const char* name;
    // The first angle belongs to index 0, which focussed and unfocusable refer to.
    std::vector<float> nodeAngles;  // yaw of each next node seen from the current node, in list order
    float headYaw;
    int focussed;  // index into the next nodes, -1 for none
    int unfocusable = -1;
};

class PlayerNavigationBehaviourTest : public Testing::NavigationFixture {
  protected:
    // The scheduler ticks the Normal rank once every five frames.
    void RunGazeTick() { RunSessionFrames(5); }
};

TEST_F(PlayerNavigationBehaviourTest,
       TheGazeFocusesTheNextNodeClosestToTheHeadsForwardStrictlyWithin30Degrees) {
    // In "closest wins" the head at 15 degrees is 15 away from the first node and 5 from the
    // second, so index 1 is expected.
    const std::vector<GazeCase> cases = {
        {"just inside", {0.0f}, 29.9f, 0},
        {"exactly 30 degrees", {0.0f}, 30.0f, -1},
        {"straight ahead", {0.0f}, 0.0f, 0},
        {"closest wins", {0.0f, 20.0f}, 15.0f, 1},
        {"a tie keeps the earlier node", {-10.0f, 10.0f}, 0.0f, 0},
        {"an unfocusable node is passed over", {0.0f, 20.0f}, 0.0f, 1, 0},
        {"behind", {180.0f}, 0.0f, -1},
    };
    for (const GazeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Rebuilds the fixture so that no node or focus carries over from the case before.
        TearDown();
        SetUp();
        std::vector<NavNode*> next;
        for (std::size_t i = 0; i < c.nodeAngles.size(); ++i) {
            const float a = glm::radians(c.nodeAngles[i]);
            // Places the node 4 m away, with yaw 0 along +z and positive yaw towards +x.
            next.push_back(MakeNode("N" + std::to_string(i), {4.0f * std::sin(a), 0.0f, 4.0f * std::cos(a)}));
        }
        if (c.unfocusable >= 0) next[static_cast<std::size_t>(c.unfocusable)]->SetCanBeFocussed(false);
        NavNode* start = MakeNode("Start", {0.0f, 0.0f, 0.0f}, next);
        StartSession();
        Move(start, MoveMode::Instant);
        LookAt(c.headYaw);
        RunGazeTick();
        NavNode* expected = c.focussed >= 0 ? next[static_cast<std::size_t>(c.focussed)] : nullptr;
        EXPECT_EQ(navigation->LookAtNode(), expected);
        // The node's own focus flag must agree with LookAtNode.
        for (NavNode* node : next) EXPECT_EQ(node->IsFocussed(), node == expected) << node->Name();
    }
}

TEST_F(PlayerNavigationBehaviourTest, TurningAwayEndsTheFocusAndTurningToAnotherNodeMovesIt) {
    NavNode* left = MakeNode("Left", {-4.0f, 0.0f, 4.0f});
    NavNode* right = MakeNode("Right", {4.0f, 0.0f, 4.0f});
    NavNode* start = MakeNode("Start", {0.0f, 0.0f, 0.0f}, {left, right});
    std::vector<std::string> focus;
    for (NavNode* n : {left, right}) {
        Hear(n->OnReceivedFocus, [&focus, n] { focus.push_back(n->Name() + " on"); });
        Hear(n->OnLostFocus, [&focus, n] { focus.push_back(n->Name() + " off"); });
    }
    StartSession();
    Move(start, MoveMode::Instant);
    LookAt(-45.0f);
    RunGazeTick();
    LookAt(45.0f);
    RunGazeTick();
    // A second tick with the same gaze must not raise "Right on" again.
    RunGazeTick();
    // Facing backwards puts both nodes 135 degrees off.
    LookAt(180.0f);
    RunGazeTick();
    EXPECT_EQ(focus, (std::vector<std::string>{"Left on", "Left off", "Right on", "Right off"}));
    EXPECT_EQ(navigation->LookAtNode(), nullptr);
}

}  // namespace
}  // namespace Grimhollow::Gameplay
