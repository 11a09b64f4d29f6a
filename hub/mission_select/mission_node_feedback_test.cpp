/*
 * Puts the ring through focus, early loss of focus and focus again, stepping frames and reading
 * the radius and colour back from the ring's material.
 */
#include "hub/mission_select/mission_node_feedback.h"

#include <gtest/gtest.h>

#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "hub/mission_select/mission_select_test_support.h"

namespace Grimhollow::Hub::MissionSelect {
namespace {

class MissionNodeFeedbackTest : public Testing::MissionSelectFixture {
  protected:
    void SetUp() override {
        MissionSelectFixture::SetUp();
        Smeltry::Trellin* object = Smeltry::Trellin::Create("MissionNode");
        // The object stays inactive until its references are set and is activated last.
        // buttonPrompt is left empty, which also takes the handlers through their branch for a
        // missing sprite.
        object->SetActive(false);
        feedback = object->AddComponent<MissionNodeFeedback>();
        feedback->ring = Child(object, "Ring")->AddComponent<Smeltry::Renderer>();
        feedback->frameHover = Child(object, "Frame")->AddComponent<Smeltry::SpriteRenderer>();
        object->SetActive(true);
    }
    float Radius() const { return feedback->ring->material().GetFloat("_Radius"); }

    MissionNodeFeedback* feedback = nullptr;
};

TEST_F(MissionNodeFeedbackTest, TheRingGrowsWhileAimedAtAndShrinksFromItsFullSizeWhenLeftEarly) {
    feedback->HandleBeginFocus();
    EXPECT_TRUE(feedback->frameHover->Enabled());
    RunFrames(1);
    EXPECT_LT(Radius(), 0.25f);
    // The aim leaves while the ring still grows: it jumps to its grown size and shrinks from there.
    feedback->HandleEndFocus();
    EXPECT_FALSE(feedback->frameHover->Enabled());
    RunFrames(1);
    // One frame into the shrink from 0.25 the radius is still above 0.2. A ring shrinking from its
    // barely grown size would fail here.
    EXPECT_GT(Radius(), 0.2f);
    // 120 frames outlast the default tween of 0.35 seconds at up to about 340 frames a second, so
    // the end values can be compared exactly.
    RunFrames(120);
    EXPECT_FLOAT_EQ(Radius(), 0.15f);
    EXPECT_EQ(feedback->ring->material().GetColor("_Color"), feedback->defaultRingColor);

    feedback->HandleBeginFocus();
    RunFrames(120);
    EXPECT_FLOAT_EQ(Radius(), 0.25f);
    EXPECT_EQ(feedback->ring->material().GetColor("_Color"), feedback->expandedRingColor);
}

}  // namespace
}  // namespace Grimhollow::Hub::MissionSelect
