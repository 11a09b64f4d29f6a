/*
 * Resets a child whose parent is itself moved, turned and scaled, so that local and world results
 * differ and a mix-up of the two modes shows. Each mode is checked in the space it works in. The
 * local scale is checked in both.
 */
#include "foundation/utils/transform_extensions.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/object/exceptions.h"
#include "engine/scene/transform.h"
#include "engine/scene/trellin.h"
#include "engine/testing/engine_fixture.h"
#include "engine/testing/math_assertions.h"

namespace VORN::Utils {
namespace {

using Smeltry::Testing::SameRotation;
using Smeltry::Testing::VecNear;

class TransformExtensionsTest : public Smeltry::Testing::EngineFixture {
  protected:
    // A child under a moved, turned and scaled parent, itself moved, turned and scaled.
    Smeltry::Transform* MakeChild() {
        // The parent's values all differ from the neutral pose; under an untouched parent, both
        // modes would give the same result.
        auto* parent = Smeltry::Trellin::Create("parent")->GetTransform();
        parent->SetLocalPosition({5.0f, 0.0f, 0.0f});
        parent->SetLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3{0, 1, 0}));
        parent->SetLocalScale({2.0f, 2.0f, 2.0f});
        auto* child = Smeltry::Trellin::Create("child", parent)->GetTransform();
        child->SetLocalPosition({1.0f, 2.0f, 3.0f});
        child->SetLocalRotation(glm::angleAxis(glm::radians(30.0f), glm::vec3{1, 0, 0}));
        child->SetLocalScale({3.0f, 3.0f, 3.0f});
        return child;
    }
};

TEST_F(TransformExtensionsTest, LocalResetPutsTheObjectOnItsParentsOrigin) {
    Smeltry::Transform* child = MakeChild();
    TransformExtensions::Reset(child, true);
    EXPECT_TRUE(VecNear(child->LocalPosition(), {0, 0, 0}));
    // glm::quat takes w first here, so this is the identity rotation.
    EXPECT_TRUE(SameRotation(child->LocalRotation(), glm::quat(1, 0, 0, 0)));
    EXPECT_TRUE(VecNear(child->LocalScale(), {1, 1, 1}));
    // With a zero local position, the child's world position is the parent's, whatever the
    // parent's rotation and scale.
    EXPECT_TRUE(VecNear(child->Position(), {5, 0, 0}));
}

TEST_F(TransformExtensionsTest, WorldResetPutsTheObjectOnTheWorldOrigin) {
    Smeltry::Transform* child = MakeChild();
    TransformExtensions::Reset(child, false);
    EXPECT_TRUE(VecNear(child->Position(), {0, 0, 0}));
    // Read in world space: the parent is turned 90 degrees about y, so the child's local rotation
    // cannot be the identity here.
    EXPECT_TRUE(SameRotation(child->Rotation(), glm::quat(1, 0, 0, 0)));
    EXPECT_TRUE(VecNear(child->LocalScale(), {1, 1, 1}));
}

TEST_F(TransformExtensionsTest, NullTransformThrows) {
    EXPECT_THROW(TransformExtensions::Reset(nullptr, true), Smeltry::NullReferenceException);
}

}  // namespace
}  // namespace VORN::Utils
