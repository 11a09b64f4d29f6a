/*
 * Moves a test pointer on and off a button and checks the colours of its frame and label, with a
 * destroyed graphic listed between them.
 */
#include "core/ui/color_change_hover_behaviour.h"

#include <gtest/gtest.h>

#include "engine/scene/trellin.h"
#include "engine/testing/engine_fixture.h"
#include "engine/testing/ui_rig.h"
#include "engine/ui/text.h"

namespace Grimhollow::Core::UI {
namespace {

// The four colours all differ, so a swap of state or of element shows up in the comparisons.
const Smeltry::Color kFrameNormal{0.2f, 0.2f, 0.2f, 1.0f};
const Smeltry::Color kFrameHover{1.0f, 0.8f, 0.0f, 1.0f};
const Smeltry::Color kLabelNormal{1.0f, 1.0f, 1.0f, 0.5f};
const Smeltry::Color kLabelHover{0.0f, 0.0f, 0.0f, 1.0f};

class ColorChangeHoverBehaviourTest : public Smeltry::Testing::EngineFixture {};

// Every element follows the pointer; a lost graphic is passed over without stopping the others.
TEST_F(ColorChangeHoverBehaviourTest, ElementsTakeTheirHoverColourWhilePointedAt) {
    Smeltry::Testing::UiRig rig;
    Smeltry::Canvas* canvas = rig.MakeCanvas("Menu", 5.0f);
    Smeltry::Image* frame = Smeltry::Testing::UiRig::MakeImage("Button", canvas->GetTransform());
    Smeltry::Trellin* object = frame->GetTrellin();
    auto* label = Smeltry::Trellin::Create("Label", object->GetTransform())->AddComponent<Smeltry::Text>();
    auto* lost = Smeltry::Trellin::Create("Lost")->AddComponent<Smeltry::Text>();
    // Inactive until the elements are set, because enabling is what paints the normal colours.
    object->SetActive(false);
    auto* behaviour = object->AddComponent<ColorChangeHoverBehaviour>();
    // The lost graphic stands in the middle: a loop that stopped there would leave the label
    // unchanged.
    behaviour->elements = {{Smeltry::Ref<Smeltry::Graphic>(frame), kFrameNormal, kFrameHover},
                           {Smeltry::Ref<Smeltry::Graphic>(lost), kLabelNormal, kLabelHover},
                           {Smeltry::Ref<Smeltry::Graphic>(label), kLabelNormal, kLabelHover}};
    // Destroyed after the list was filled, so the element holds a reference to something gone and
    // not one that was never set.
    Smeltry::Object::DestroyImmediate(lost->GetTrellin());
    object->SetActive(true);
    EXPECT_EQ(frame->color(), kFrameNormal) << "enabling shows the normal colours";
    EXPECT_EQ(label->color(), kLabelNormal);

    rig.AimAt({0.0f, 0.0f, 5.0f});
    RunFrames(1);
    EXPECT_EQ(frame->color(), kFrameHover);
    EXPECT_EQ(label->color(), kLabelHover);

    // Ten units up misses the button, which counts as the pointer leaving it.
    rig.AimAt({0.0f, 10.0f, 5.0f});
    RunFrames(1);
    EXPECT_EQ(frame->color(), kFrameNormal);
    EXPECT_EQ(label->color(), kLabelNormal);

    // Disabled while pointed at, it comes back in its normal colours.
    rig.AimAt({0.0f, 0.0f, 5.0f});
    RunFrames(1);
    behaviour->SetEnabled(false);
    // Disabling alone leaves the hover colour in place.
    EXPECT_EQ(frame->color(), kFrameHover);
    behaviour->SetEnabled(true);
    EXPECT_EQ(frame->color(), kFrameNormal);
}

}  // namespace
}  // namespace Grimhollow::Core::UI
