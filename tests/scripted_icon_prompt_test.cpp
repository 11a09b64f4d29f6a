#include "app/scripted_icon_prompt.h"

#include <gtest/gtest.h>

#include <glm/vec3.hpp>

#include "engine/scene/transform.h"
#include "engine/scene/trellin.h"
#include "engine/testing/allocation_counter.h"
#include "engine/testing/engine_fixture.h"
#include "mission/actions/graph_node_actions.h"
#include "mission/navigation/nav_node.h"

namespace Grimhollow::Gameplay {
namespace {

using NavNodes::NavNode;
using NavNodes::Actions::LookAtPlayerActionIconAction;

class ScriptedIconPromptTest : public Smeltry::Testing::EngineFixture {
  protected:
    // A node with a prompt among its steps, looking at a point of its own.
    NavNode* MakeNode(const char* name, const glm::vec3& lookAt, LookAtPlayerActionIconAction*& prompt) {
        Smeltry::Trellin* object = Smeltry::Trellin::Create(name);
        auto* node = object->AddComponent<NavNode>();
        Smeltry::Trellin* step = Smeltry::Trellin::Create("Step");
        step->GetTransform()->SetParent(object->GetTransform());
        prompt = step->AddComponent<LookAtPlayerActionIconAction>();
        Smeltry::Trellin* target = Smeltry::Trellin::Create("Target");
        target->GetTransform()->SetPosition(lookAt);
        prompt->overrideLookTarget = target->GetTransform();
        return node;
    }
};

// The scripted player asks for the point every frame of a walk: the waiting prompt under the node
// is the one found, a node whose prompt does not wait finds none, and asking allocates nothing.
TEST_F(ScriptedIconPromptTest, TheWaitingPromptUnderTheNodeIsFoundWithoutAllocating) {
    LookAtPlayerActionIconAction* idlePrompt = nullptr;
    LookAtPlayerActionIconAction* waitingPrompt = nullptr;
    NavNode* idle = MakeNode("Idle", {1.0f, 0.0f, 0.0f}, idlePrompt);
    NavNode* waiting = MakeNode("Waiting", {0.0f, 2.0f, 3.0f}, waitingPrompt);
    RunFrames(1);
    waitingPrompt->isActive = true;

    glm::vec3 point{0.0f};
    Smeltry::Testing::AllocationCounter counter;
    EXPECT_FALSE(ScriptedIconPromptPoint(*idle, point));
    EXPECT_EQ(point, glm::vec3(0.0f)) << "a node with no waiting prompt leaves the point alone";
    ASSERT_TRUE(ScriptedIconPromptPoint(*waiting, point));
    EXPECT_EQ(point, glm::vec3(0.0f, 2.0f, 3.0f));
    EXPECT_EQ(counter.Allocations(), 0u);
}

}  // namespace
}  // namespace Grimhollow::Gameplay
