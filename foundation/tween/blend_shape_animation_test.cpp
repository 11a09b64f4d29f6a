/*
 * Checks that a blend shape tween moves the weight it was given and leaves its neighbour alone,
 * and that an index out of range is refused with one logged error.
 */
#include "foundation/tween/blend_shape_animation.h"

#include <gtest/gtest.h>

#include "engine/render/skinned_mesh_renderer.h"
#include "engine/scene/trellin.h"
#include "foundation/tween/renderer_animation_extensions.h"
#include "foundation/tween/tween_test_support.h"

namespace VORN::Tween {
namespace {

namespace R = RendererAnimationExtensions;

using BlendShapeAnimationTest = Testing::TweenFixture;

TEST_F(BlendShapeAnimationTest, TweensOneWeightAndRefusesABadIndex) {
    auto* mesh = Smeltry::Trellin::Create("Face")->AddComponent<Smeltry::SkinnedMeshRenderer>();
    mesh->SetBlendShapeCount(2);
    mesh->SetBlendShapeWeight(1, 20.0f);
    auto blend = R::BlendTo(mesh, 1, 100.0f, 1.0f);
    blend->Play();
    RunFrames(4);
    // Four frames are half of the 1 s, and BlendTo starts from the current weight: 20 + (100 - 20)
    // × 0.5 = 60.
    EXPECT_FLOAT_EQ(mesh->GetBlendShapeWeight(1), 60.0f);
    EXPECT_FLOAT_EQ(mesh->GetBlendShapeWeight(0), 0.0f);

    // With two shapes, -1 and 2 lie just outside the valid range 0 to 1.
    for (int index : {-1, 2}) {
        SCOPED_TRACE(index);
        log.Clear();
        BlendShapeAnimation bad(mesh, index);
        EXPECT_FALSE(bad.IsValid());
        bad.Play();
        EXPECT_FALSE(bad.IsPlaying());
        EXPECT_EQ(log.Errors().size(), 1u);
    }
}

}  // namespace
}  // namespace VORN::Tween
