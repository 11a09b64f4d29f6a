/*
 * Checks that a Ref reads null once its object is destroyed, both at the end of a frame and at
 * once. The fixture's RunFrames carries out the deferred case, so it must run before the handles
 * are examined.
 */
#include "engine/runtime/object.h"

#include <gtest/gtest.h>

#include "engine/runtime/cogwork.h"
#include "engine/runtime/ref.h"
#include "engine/runtime/trellin.h"
#include "engine/testing/engine_fixture.h"

namespace Smeltry {
namespace {

class RefTest : public Testing::EngineFixture {};

TEST_F(RefTest, ReadsNullAfterTheObjectIsDestroyed) {
    Trellin* t = Trellin::Create("a");
    Ref<Trellin> ref(t);
    EXPECT_EQ(ref.Get(), t);
    Object::Destroy(t);
    EXPECT_EQ(ref.Get(), t) << "destruction is deferred to the end of the frame";
    RunFrames(1);
    EXPECT_EQ(ref.Get(), nullptr);
    EXPECT_FALSE(ref);
}

// Not derived from Object, so a Ref to it covers a handle whose type has no instance id of its
// own.
class IProbe {
  public:
    virtual ~IProbe() = default;
};

class Probe : public Cogwork, public IProbe {};

// Handles to everything in a destroyed hierarchy read null, whatever they were made as: the
// object, a child's component, an interface, a handle converted from another.
TEST_F(RefTest, EveryHandleIntoADestroyedHierarchyReadsNull) {
    // Both ways of destroying must leave the handles in the same state, so the whole hierarchy is
    // rebuilt for each pass.
    for (const bool immediate : {false, true}) {
        SCOPED_TRACE(immediate ? "immediate" : "deferred");
        Trellin* root = Trellin::Create("root");
        Trellin* child = Trellin::Create("child", root->GetTransform());
        Probe* probe = child->AddComponent<Probe>();
        Ref<Trellin> rootRef = root;
        Ref<Transform> childTransform = child->GetTransform();
        Ref<Probe> probeRef = probe;
        Ref<IProbe> asInterface = static_cast<IProbe*>(probe);
        // Converted while the probe is alive; converting after its death is checked separately
        // below.
        Ref<Cogwork> converted = probeRef;
        // Stands outside the hierarchy, to show that only the destroyed root's objects lose their
        // handles.
        Ref<Trellin> survivor = Trellin::Create("survivor");
        EXPECT_EQ(asInterface.Get(), static_cast<IProbe*>(probe));
        EXPECT_EQ(converted.Get(), probe);

        if (immediate) {
            Object::DestroyImmediate(root);
        } else {
            Object::Destroy(root);
            // Destroy only queues the root, so a frame has to pass first.
            RunFrames(1);
        }
        EXPECT_FALSE(rootRef);
        EXPECT_FALSE(childTransform);
        EXPECT_FALSE(probeRef);
        EXPECT_FALSE(asInterface);
        EXPECT_FALSE(converted);
        EXPECT_EQ(Ref<Cogwork>(probeRef), nullptr) << "converting a dead handle keeps it dead";
        EXPECT_TRUE(rootRef == Ref<Trellin>()) << "a dead handle equals null";
        EXPECT_NE(survivor, nullptr);
        // Removed so that the next pass does not start with a leftover object.
        Object::DestroyImmediate(survivor.Get());
    }
}

}  // namespace
}  // namespace Smeltry
