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

using ScriptedIconPromptTest = Smeltry::Testing::EngineFixture;

// Asked every frame the scripted player waits for the way on, so the answer costs no allocation.
TEST_F(ScriptedIconPromptTest, FindsTheRunningLookOfItsNodeWithoutAllocating) {
    auto* node = Smeltry::Trellin::Create("Node")->AddComponent<NavNodes::NavNode>();
    auto* other = Smeltry::Trellin::Create("Other")->AddComponent<NavNodes::NavNode>();
    const auto addLook = [](NavNodes::NavNode* owner, const glm::vec3& at) {
        auto* holder = Smeltry::Trellin::Create("Look");
        holder->GetTransform()->SetParent(owner->GetTransform());
        auto* look = holder->AddComponent<NavNodes::Actions::LookAtPlayerActionIconAction>();
        auto* target = Smeltry::Trellin::Create("Target")->GetTransform();
        target->SetPosition(at);
        look->overrideLookTarget = target;
        return look;
    };
    addLook(other, {9.0f, 0.0f, 0.0f})->isActive = true;
    auto* idle = addLook(node, {1.0f, 2.0f, 3.0f});
    glm::vec3 point{-1.0f};
    EXPECT_FALSE(ScriptedIconPromptPoint(*node, point)) << "no look of the node runs";
    EXPECT_EQ(point, glm::vec3(-1.0f));

    idle->isActive = true;
    const Smeltry::Testing::AllocationCounter counter;
    EXPECT_TRUE(ScriptedIconPromptPoint(*node, point));
    EXPECT_EQ(counter.Allocations(), 0u);
    EXPECT_EQ(point, glm::vec3(1.0f, 2.0f, 3.0f));
}

}  // namespace
}  // namespace Grimhollow::Gameplay
