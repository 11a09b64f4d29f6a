/*
 * Checks alpha and colour fades on real components, either jumping to the end with FastForward or
 * running frames of the fixture's fixed length.
 */
#include "foundation/tween/ui_fade_animation.h"

#include <gtest/gtest.h>

#include "engine/render/sprite_renderer.h"
#include "engine/scene/trellin.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "foundation/tween/renderer_animation_extensions.h"
#include "foundation/tween/tween_test_support.h"
#include "foundation/tween/ui_component_animation_extensions.h"

namespace VORN::Tween {
namespace {

namespace U = UIComponentAnimationExtensions;
namespace R = RendererAnimationExtensions;

using UIFadeAnimationTest = Testing::TweenFixture;

TEST_F(UIFadeAnimationTest, CanvasGroupFadeLeavesTheColoursOfItsGraphicsAlone) {
    auto* panel = Smeltry::Trellin::Create("Panel");
    auto* group = panel->AddComponent<Smeltry::CanvasGroup>();
    auto* image = panel->AddComponent<Smeltry::Image>();
    image->SetColor({0.2f, 0.4f, 0.6f, 0.8f});
    // The image sits on the same object as the group, so a fade that reached for the object's
    // graphics would show up in the second check.
    U::Fade(group, 1.0f, 0.0f, 1.0f)->FastForward();
    EXPECT_EQ(group->alpha(), 0.0f);
    EXPECT_EQ(image->color(), Smeltry::Color(0.2f, 0.4f, 0.6f, 0.8f));
}

// Alpha fades keep red, green and blue; the "To" forms start from the value at play.
TEST_F(UIFadeAnimationTest, AlphaFadesKeepTheColourAndStartFromTheValueAtPlay) {
    auto* object = Smeltry::Trellin::Create("Sprite");
    auto* image = object->AddComponent<Smeltry::Image>();
    auto* sprite = object->AddComponent<Smeltry::SpriteRenderer>();
    image->SetColor({0.2f, 0.4f, 0.6f, 1.0f});
    sprite->SetColor({0.6f, 0.4f, 0.2f, 0.0f});
    auto fadeImage = U::FadeTo(image, 0.0f, 1.0f);
    auto fadeSprite = R::FadeTo(sprite, 1.0f, 1.0f);
    // Changed between building and playing, so that the two possible starts, 1 and 0.5, lead to
    // different results below.
    image->SetColor({0.2f, 0.4f, 0.6f, 0.5f});
    fadeImage->Play();
    fadeSprite->Play();
    // Four frames of 0.125 s make 0.5 s, half of each one-second fade.
    RunFrames(4);
    // Half way from 0.5 to 0 is 0.25. A start taken when the tween was built would give 0.5
    // instead.
    EXPECT_EQ(image->color(), Smeltry::Color(0.2f, 0.4f, 0.6f, 0.25f));
    EXPECT_EQ(sprite->color(), Smeltry::Color(0.6f, 0.4f, 0.2f, 0.5f));

    // The earlier image fade is only half done, but no frame runs between this call and the check,
    // so it cannot write over the result.
    U::ColorFadeTo(image, Smeltry::Color::red(), 1.0f)->FastForward();
    EXPECT_EQ(image->color(), Smeltry::Color::red());
}

}  // namespace
}  // namespace VORN::Tween
