/*
 * Tests the prompt through the real aim path: a sensor finds the character's collider, its
 * AimTarget passes the focus on, and the feedback switches the glyph and the name. Nothing calls
 * the handlers directly; the test only moves the character and runs frames.
 */
#include "hub/npc/npc_aim_feedback.h"

#include <gtest/gtest.h>

#include "core/sensors/aim_sensor.h"
#include "engine/physics/box_collider.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/trellin.h"
#include "engine/testing/engine_fixture.h"
#include "engine/ui/text.h"

namespace Grimhollow::Hub {
namespace {

// A hand's pointer looking down +Z at a character standing 3 m ahead, its glyph and name hidden.
class NpcAimFeedbackTest : public Smeltry::Testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        sensor = Smeltry::Trellin::Create("Pointer")->AddComponent<Gameplay::Sensors::AimSensor>();
        // Well beyond the 3 m to the character, so range does not decide the result.
        sensor->distance = 10.0f;
        character = Smeltry::Trellin::Create("Brackenford");
        character->GetTransform()->SetPosition({0.0f, 0.0f, 3.0f});
        character->AddComponent<Smeltry::BoxCollider>()->SetSize({0.5f, 1.8f, 0.4f});
        character->AddComponent<Gameplay::Sensors::AimTarget>();
        auto* feedback = character->AddComponent<NpcAimFeedback>();
        glyph = Smeltry::Trellin::Create("Glyph", character->GetTransform())
                    ->AddComponent<Smeltry::SpriteRenderer>();
        name = Smeltry::Trellin::Create("Name", character->GetTransform())->AddComponent<Smeltry::Text>();
        // Both start hidden, so seeing them enabled later proves that the focus did it.
        glyph->SetEnabled(false);
        name->SetEnabled(false);
        feedback->buttonPrompt = glyph;
        feedback->textPrompt = name;
    }

    Gameplay::Sensors::AimSensor* sensor = nullptr;
    Smeltry::Trellin* character = nullptr;
    Smeltry::SpriteRenderer* glyph = nullptr;
    Smeltry::Text* name = nullptr;
};

TEST_F(NpcAimFeedbackTest, ThePromptShowsWhileThePointerRestsOnTheCharacterAndHidesWhenItLeaves) {
    RunFrames(2);
    EXPECT_TRUE(glyph->Enabled());
    EXPECT_TRUE(name->Enabled());

    // The box is 0.5 wide, so at x = 4 it spans 3.75 to 4.25 and the pointer's line at x = 0
    // misses it.
    character->GetTransform()->SetPosition({4.0f, 0.0f, 3.0f});
    RunFrames(2);
    EXPECT_FALSE(glyph->Enabled());
    EXPECT_FALSE(name->Enabled());
}

}  // namespace
}  // namespace Grimhollow::Hub
