/*
 * Uses two renderers on one shared material to check that colour and float property tweens change
 * the renderer they target and leave the shared material as it was.
 */
#include "foundation/tween/color_shader_property_animation.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "engine/scene/trellin.h"
#include "foundation/tween/float_shader_property_animation.h"
#include "foundation/tween/tween_test_support.h"

namespace VORN::Tween {
namespace {

using ColorShaderPropertyAnimationTest = Testing::TweenFixture;

TEST_F(ColorShaderPropertyAnimationTest, ChangesOnlyThisRendererNotThoseSharingItsMaterial) {
    auto shared = std::make_shared<Smeltry::Material>("Zombie");
    shared->SetColor("_Color", Smeltry::Color::white());
    auto* a = Smeltry::Trellin::Create("A")->AddComponent<Smeltry::Renderer>();
    auto* b = Smeltry::Trellin::Create("B")->AddComponent<Smeltry::Renderer>();
    a->SetSharedMaterial(shared);
    b->SetSharedMaterial(shared);

    ColorShaderPropertyAnimation tint(a, Smeltry::Color::white(), Smeltry::Color::red(), 1.0f);
    tint.Play();
    RunFrames(4);
    // Half way from white to red, green and blue have dropped to 0.5 while red and alpha stay at
    // 1.
    EXPECT_EQ(a->material().GetColor("_Color"), Smeltry::Color(1.0f, 0.5f, 0.5f, 1.0f));
    EXPECT_EQ(shared->GetColor("_Color"), Smeltry::Color::white());
    // This has to come before the dissolve below, which gives b a material instance of its own.
    EXPECT_EQ(b->sharedMaterial(), shared);

    FloatShaderPropertyAnimation dissolve(b, "_Dissolve", 0.0f, 1.0f, 1.0f);
    // FastForward applies the end value at once, so no frames are needed.
    dissolve.FastForward();
    EXPECT_FLOAT_EQ(b->material().GetFloat(Smeltry::Shader::PropertyToID("_Dissolve")), 1.0f);
    EXPECT_FALSE(shared->HasFloat(Smeltry::Shader::PropertyToID("_Dissolve")));
}

}  // namespace
}  // namespace VORN::Tween
