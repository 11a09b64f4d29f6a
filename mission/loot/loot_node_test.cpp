/*
 * Drives currency pickups through drops, landings, shots and feedback under stepped physics, and
 * checks how often a collection is reported and what stays visible afterwards. SetUp creates the
 * physics stepper and a first node. MakeNode wires a node by hand and subscribes to its
 * OnCollected, pushing the isHit flag of each report into hits. The tests compare hits as a whole
 * list, so a missing, doubled or wrongly flagged report fails: false stands for a landing, true
 * for a shot.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/register_types.h"
#include "core/rendering/physics_simulator.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/raycast_hit.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/scene/trellin.h"
#include "engine/testing/engine_fixture.h"
#include "engine/ui/text.h"
#include "foundation/register_types.h"
#include "mission/loot/loot_nodes.h"

namespace Grimhollow::Gameplay::Loot {
namespace {

// A currency pickup as its template builds it, over a ground of a chosen layer; physics stepped
// once a frame as in a mission.
class CurrencyLootNodeTest : public Smeltry::Testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        RegisterFoundationTypes();
        RegisterCoreTypes();
        Smeltry::Trellin::Create("Physics")->AddComponent<Core::Rendering::PhysicsSimulator>();
        MakeNode();
    }
    void MakeNode() {
        // A test may call this again in a loop. Letting go of the previous node's handler and
        // clearing its reports keeps hits about the new node alone.
        collected.Unsubscribe();
        hits.clear();
        Smeltry::Trellin* object = Smeltry::Trellin::Create("Loot");
        // Kept inactive during assembly, so the one activation at the end comes when the body,
        // trigger, model and feedback are all in place.
        object->SetActive(false);
        node = object->AddComponent<CurrencyLootNode>();
        node->amount = 5;
        node->spawnOffset = {0.0f, 0.5f, 0.0f};
        node->body = object->AddComponent<Smeltry::Rigidbody>();
        node->body->SetIsKinematic(true);
        auto* trigger = object->AddComponent<Smeltry::SphereCollider>();
        trigger->SetRadius(0.08f);
        trigger->SetIsTrigger(true);
        node->targetObject = Smeltry::Trellin::Create("Coin", object->GetTransform());
        Smeltry::Trellin* feedback = Smeltry::Trellin::Create("Feedback", object->GetTransform());
        text = Smeltry::Trellin::Create("Amount", feedback->GetTransform())->AddComponent<Smeltry::Text>();
        auto* animator = feedback->AddComponent<CurrencyLootFeedbackAnimator>();
        animator->lootText = text;
        node->feedbackAnimator = animator;
        // Switching on and off once activates the finished node and leaves it hidden until a drop
        // shows it.
        object->SetActive(true);
        object->SetActive(false);
        collected = node->OnCollected.Add([this](AbstractLootNode*, bool isHit) { hits.push_back(isHit); });
    }
    // The handler writes into this fixture, so it is removed before the base class tears the scene
    // down.
    void TearDown() override {
        collected.Unsubscribe();
        node = nullptr;
        text = nullptr;
        EngineFixture::TearDown();
    }

    // Each ground stands apart, so the cases of a table do not meet.
    void MakeGround(const char* layer, float x = 0.0f) {
        Smeltry::Trellin* ground = Smeltry::Trellin::Create("Ground");
        ground->SetLayer(Smeltry::LayerMask::NameToLayer(layer));
        // A box 1 high centred at -0.5 reaches from -1 to 0, so its top lies at the height the
        // tests pass to Drop.
        ground->GetTransform()->SetPosition({x, -0.5f, 0.0f});
        ground->AddComponent<Smeltry::BoxCollider>()->SetSize({10.0f, 1.0f, 10.0f});
    }

    Smeltry::Ref<CurrencyLootNode> node;
    Smeltry::Ref<Smeltry::Text> text;
    Smeltry::Subscription collected;
    std::vector<bool> hits;
};

TEST_F(CurrencyLootNodeTest, LandingCollectsOnTheDefaultAndFloorLayersOnly) {
    struct Case {
        const char* layer;
        bool collects;
    };
    float x = 0.0f;
    for (const Case c : {Case{"Floor", true}, Case{"Default", true}, Case{"Zombie", false}}) {
        // Steps of 20 with grounds 10 wide leave gaps: the first case covers x from 15 to 25, the
        // second from 35 to 45.
        x += 20.0f;
        MakeNode();
        MakeGround(c.layer, x);
        node->Drop({x, 0.0f, 0.0f});
        RunFrames(72 * 3);
        // The empty list matters for the Zombie layer: it shows that no report came at all, not
        // even one with another flag.
        EXPECT_EQ(hits, c.collects ? std::vector<bool>{false} : std::vector<bool>{}) << c.layer;
        EXPECT_EQ(node->IsCollected(), c.collects) << c.layer;
    }
}

TEST_F(CurrencyLootNodeTest, AShotInTheAirCollectsOnceAndADropReArmsIt) {
    MakeGround("Floor");
    node->Drop({0.0f, 0.0f, 0.0f});
    RunFrames(10);
    ASSERT_TRUE(node->GetTrellin()->ActiveSelf()) << "shown after the spawn delay";
    node->HandleBulletHit(nullptr, Smeltry::RaycastHit{});
    // The second hit finds the node already collected and must not add another true.
    node->HandleBulletHit(nullptr, Smeltry::RaycastHit{});
    RunFrames(72 * 3);
    EXPECT_EQ(hits, std::vector<bool>{true}) << "the later landing does nothing";

    node->Drop({0.0f, 0.0f, 0.0f});
    // Collected state is reset by Drop itself, before a frame has run. hits is not cleared, so the
    // second round appends its landing to the earlier shot.
    EXPECT_FALSE(node->IsCollected());
    RunFrames(72 * 3);
    EXPECT_EQ(hits, (std::vector<bool>{true, false}));
}

TEST_F(CurrencyLootNodeTest, FeedbackWithoutAnAmountShowsNoTextButStillEndsTheNode) {
    struct Case {
        int amount;
        bool isCombo;
        const char* text;
    };
    // The combo flag puts a colour tag before the amount. Zero still writes "+0", but the text
    // component is disabled, so nothing shows.
    for (const Case c : {Case{6, true, "<#E72C08>+6"}, Case{5, false, "+5"}, Case{0, false, "+0"}}) {
        // This test makes no ground, so feedback is started by the direct call below and not by a
        // landing.
        node->Drop({0.0f, 0.0f, 0.0f});
        RunFrames(10);
        node->PlayFeedback(c.amount, c.isCombo);
        EXPECT_EQ(text->text(), c.text);
        EXPECT_EQ(text->Enabled(), c.amount > 0) << c.amount;
        RunFrames(72 * 2);
        EXPECT_FALSE(node->GetTrellin()->ActiveSelf()) << "the node goes once its feedback has played";
        EXPECT_TRUE(node->targetObject->ActiveSelf()) << "whole again for the next drop";
    }
}

}  // namespace
}  // namespace Grimhollow::Gameplay::Loot
