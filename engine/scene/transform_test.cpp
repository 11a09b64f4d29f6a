/*
 * Tests the pose arithmetic, reparenting, sibling order and look-ups by path. World results are
 * compared with values worked out by hand, because checking one method only against another could
 * hide an error they share. Poses are set through the local setters and read back through the
 * world getters; the hierarchy tests then change parents and positions in sequence, so later
 * expectations depend on earlier steps.
 */
#include "engine/scene/transform.h"

#include <gtest/gtest.h>

#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

#include "engine/scene/trellin.h"
#include "engine/testing/allocation_counter.h"
#include "engine/testing/engine_fixture.h"

namespace Smeltry {
namespace {

// Absolute tolerance for each component. Near 10, the largest size used here, neighbouring floats
// are about 1e-6 apart, which leaves room for roughly ten rounding steps.
constexpr float kEps = 1e-5f;

glm::quat AroundY(float degrees) {
    return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0));
}
glm::quat AroundX(float degrees) {
    return glm::angleAxis(glm::radians(degrees), glm::vec3(1, 0, 0));
}

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected) {
    EXPECT_NEAR(actual.x, expected.x, kEps);
    EXPECT_NEAR(actual.y, expected.y, kEps);
    EXPECT_NEAR(actual.z, expected.z, kEps);
}

// Rotations are compared by what they do to two axes, so q and -q count as the same.
void ExpectSameRotation(const glm::quat& actual, const glm::quat& expected) {
    // Two axes are enough: a rotation that agrees on X and Z must agree on Y, their cross product.
    ExpectNear(actual * glm::vec3(1, 0, 0), expected * glm::vec3(1, 0, 0));
    ExpectNear(actual * glm::vec3(0, 0, 1), expected * glm::vec3(0, 0, 1));
}

std::vector<std::string> ChildNames(const Transform* t) {
    std::vector<std::string> out;
    for (int i = 0; i < t->ChildCount(); ++i) out.push_back(t->GetChild(i)->Name());
    return out;
}

class TransformTest : public Testing::EngineFixture {};

// Worked by hand: a quarter turn about +Y takes +X to -Z and +Z to +X.
TEST_F(TransformTest, WorldPoseComposesThroughTheHierarchy) {
    // The defaults are the identity pose, so a case may leave out whatever it does not test.
    struct Pose {
        glm::vec3 position{0.0f};
        glm::quat rotation{1, 0, 0, 0};
        glm::vec3 scale{1.0f};
    };
    struct Case {
        const char* name;
        Pose parent;
        Pose child;
        glm::vec3 position;
        glm::quat rotation;
        glm::vec3 lossyScale;
        glm::vec3 forward;
    };
    // For the third case, the child's (1, 0, 0) is doubled to (2, 0, 0), turned to (0, 0, -2) and
    // moved to (10, 0, -2), while the scales multiply to (2, 6, 2). For the nested one, the
    // quarter turn about X takes +Z to -Y, which the turn about Y leaves alone.
    const Case cases[] = {
        {"translation", {{1, 2, 3}}, {{1, 1, 1}}, {2, 3, 4}, {1, 0, 0, 0}, {1, 1, 1}, {0, 0, 1}},
        {"rotation", {{}, AroundY(90)}, {{1, 0, 0}}, {0, 0, -1}, AroundY(90), {1, 1, 1}, {1, 0, 0}},
        {"scale, rotation and translation",
         {{10, 0, 0}, AroundY(90), {2, 2, 2}},
         {{1, 0, 0}, {1, 0, 0, 0}, {1, 3, 1}},
         {10, 0, -2},
         AroundY(90),
         {2, 6, 2},
         {1, 0, 0}},
        {"nested rotations",
         {{}, AroundY(90)},
         {{}, AroundX(90)},
         {0, 0, 0},
         AroundY(90) * AroundX(90),
         {1, 1, 1},
         {0, -1, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Trellin* parent = Trellin::Create("parent");
        Transform* p = parent->GetTransform();
        p->SetLocalPosition(c.parent.position);
        p->SetLocalRotation(c.parent.rotation);
        p->SetLocalScale(c.parent.scale);
        Transform* child = Trellin::Create("child", p)->GetTransform();
        child->SetLocalPosition(c.child.position);
        child->SetLocalRotation(c.child.rotation);
        child->SetLocalScale(c.child.scale);

        ExpectNear(child->Position(), c.position);
        ExpectSameRotation(child->Rotation(), c.rotation);
        ExpectNear(child->LossyScale(), c.lossyScale);
        ExpectNear(child->Forward(), c.forward);
        // The local origin must land on the transform's own position, which ties the full matrix
        // to the shorter way Position computes it.
        ExpectNear(child->TransformPoint({0, 0, 0}), c.position);
        // A round trip through both matrices; it works because no case has a zero scale, which
        // could not be inverted.
        ExpectNear(child->InverseTransformPoint(child->TransformPoint({1, 2, 3})), {1, 2, 3});

        // Setting the world pose writes the local one that yields it.
        child->SetPosition(c.position + glm::vec3(0, 1, 0));
        ExpectNear(child->Position(), c.position + glm::vec3(0, 1, 0));
        child->SetRotation(AroundY(30));
        ExpectSameRotation(child->Rotation(), AroundY(30));
        // Destroys the child along with the parent, so the next case starts without leftovers.
        Object::DestroyImmediate(parent);
    }
}

TEST_F(TransformTest, SetParentKeepsTheWorldPoseOrTheLocalOne) {
    Transform* parent = Trellin::Create("parent")->GetTransform();
    parent->SetLocalPosition({10, 0, 0});
    parent->SetLocalRotation(AroundY(90));
    parent->SetLocalScale({2, 2, 2});

    Transform* kept = Trellin::Create("kept")->GetTransform();
    kept->SetLocalPosition({5, 0, 0});
    kept->SetParent(parent, true);
    ExpectNear(kept->Position(), {5, 0, 0});
    ExpectSameRotation(kept->Rotation(), glm::quat(1, 0, 0, 0));
    ExpectNear(kept->LossyScale(), {1, 1, 1});
    // The offset from the parent is (-5, 0, 0). Undoing the quarter turn gives (0, 0, -5), and
    // halving for the parent's scale gives (0, 0, -2.5).
    ExpectNear(kept->LocalPosition(), {0, 0, -2.5f});
    ExpectSameRotation(kept->LocalRotation(), AroundY(-90));
    ExpectNear(kept->LocalScale(), {0.5f, 0.5f, 0.5f});

    Transform* local = Trellin::Create("local")->GetTransform();
    local->SetLocalPosition({5, 0, 0});
    local->SetParent(parent, false);
    ExpectNear(local->LocalPosition(), {5, 0, 0});
    // The local (5, 0, 0) is doubled to (10, 0, 0), turned to (0, 0, -10) and shifted by the
    // parent's 10 along X.
    ExpectNear(local->Position(), {10, 0, -10});

    // Back to the root, keeping the world pose: local and world agree again.
    local->SetParent(nullptr, true);
    EXPECT_EQ(local->Parent(), nullptr);
    ExpectNear(local->LocalPosition(), {10, 0, -10});
    ExpectSameRotation(local->LocalRotation(), AroundY(90));
    ExpectNear(local->LocalScale(), {2, 2, 2});
}

TEST_F(TransformTest, SiblingOrderFollowsSetSiblingIndexAndReparenting) {
    Transform* parent = Trellin::Create("parent")->GetTransform();
    Transform* a = Trellin::Create("a", parent)->GetTransform();
    Transform* b = Trellin::Create("b", parent)->GetTransform();
    Transform* c = Trellin::Create("c", parent)->GetTransform();
    // Each step acts on the order the one before it left, so the steps cannot be swapped or run
    // alone.
    struct Step {
        std::function<void()> action;
        std::vector<std::string> order;
    };
    // Indexes outside the list are clamped, so 99 means last and -5 means first. Only the parent's
    // remaining children are listed once b has left.
    const Step steps[] = {
        {[] {}, {"a", "b", "c"}},
        {[&] { c->SetAsFirstSibling(); }, {"c", "a", "b"}},
        {[&] { c->SetSiblingIndex(1); }, {"a", "c", "b"}},
        {[&] { a->SetAsLastSibling(); }, {"c", "b", "a"}},
        {[&] { c->SetSiblingIndex(99); }, {"b", "a", "c"}},
        {[&] { c->SetSiblingIndex(-5); }, {"c", "b", "a"}},
        {[&] { b->SetParent(nullptr); }, {"c", "a"}},
        {[&] { b->SetParent(parent); }, {"c", "a", "b"}},  // a new child goes last
    };
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE("step " + std::to_string(i));
        steps[i].action();
        EXPECT_EQ(ChildNames(parent), steps[i].order);
        // Checks that position and reported index agree for each child, so both directions of the
        // look-up are covered.
        for (int k = 0; k < parent->ChildCount(); ++k) EXPECT_EQ(parent->GetChild(k)->GetSiblingIndex(), k);
    }
    EXPECT_EQ(parent->Find("b"), b);
    EXPECT_EQ(parent->Find("missing"), nullptr);
}

TEST_F(TransformTest, CannotBecomeAChildOfItselfOrItsDescendant) {
    Transform* root = Trellin::Create("root")->GetTransform();
    Transform* child = Trellin::Create("child", root)->GetTransform();
    Transform* grandchild = Trellin::Create("grandchild", child)->GetTransform();
    // Both refused calls must leave the hierarchy as it was and log one error each, which accounts
    // for the two errors counted at the end.
    root->SetParent(grandchild);
    root->SetParent(root);
    EXPECT_EQ(root->Parent(), nullptr);
    EXPECT_EQ(grandchild->Root(), root);
    EXPECT_TRUE(grandchild->IsChildOf(root));
    EXPECT_FALSE(root->IsChildOf(grandchild));
    EXPECT_EQ(root->Find("child/grandchild"), grandchild);
    EXPECT_EQ(log.Errors().size(), 2u);
}

// A look-up by path reads each part of the path in place, however long the names: nothing is
// allocated, found or not.
TEST_F(TransformTest, FindByPathAllocatesNothing) {
    // The names are longer than the small buffer of common std::string implementations, so a
    // copied path part would go to the heap and be counted.
    Transform* root = Trellin::Create("LaunchPanelRoot")->GetTransform();
    Transform* card = Trellin::Create("LeaderboardCardWithALongName", root)->GetTransform();
    Transform* button = Trellin::Create("ShowTheBoardButtonWithALongName", card)->GetTransform();
    // The paths are stored as std::string because Find takes one by reference; passing a literal
    // would build a temporary inside the counted stretch.
    const std::pair<std::string, Transform*> cases[] = {
        {"LeaderboardCardWithALongName", card},
        {"LeaderboardCardWithALongName/ShowTheBoardButtonWithALongName", button},
        {"LeaderboardCardWithALongName/NoSuchButtonOnThisCardAtAll", nullptr},
    };
    for (const auto& [path, expected] : cases) {
        SCOPED_TRACE(path);
        Testing::AllocationCounter counter;
        // The result is kept and compared only after the count is read, so the comparison cannot
        // add to it.
        Transform* found = root->Find(path);
        EXPECT_EQ(counter.Allocations(), 0u);
        EXPECT_EQ(found, expected);
    }
}

}  // namespace
}  // namespace Smeltry
