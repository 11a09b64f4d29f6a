#include "engine/object/object.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <type_traits>

#include "engine/object/ref.h"
#include "engine/scene/cogwork.h"
#include "engine/scene/trellin.h"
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

class IProbe {
  public:
    virtual ~IProbe() = default;
};

class Probe : public Cogwork, public IProbe {};

// Handles to everything in a destroyed hierarchy read null, whatever they were made as: the
// object, a child's component, an interface, a handle converted from another.
TEST_F(RefTest, EveryHandleIntoADestroyedHierarchyReadsNull) {
    for (const bool immediate : {false, true}) {
        SCOPED_TRACE(immediate ? "immediate" : "deferred");
        Trellin* root = Trellin::Create("root");
        Trellin* child = Trellin::Create("child", root->GetTransform());
        Probe* probe = child->AddComponent<Probe>();
        Ref<Trellin> rootRef = root;
        Ref<Transform> childTransform = child->GetTransform();
        Ref<Probe> probeRef = probe;
        Ref<IProbe> asInterface = static_cast<IProbe*>(probe);
        Ref<Cogwork> converted = probeRef;
        Ref<Trellin> survivor = Trellin::Create("survivor");
        EXPECT_EQ(asInterface.Get(), static_cast<IProbe*>(probe));
        EXPECT_EQ(converted.Get(), probe);

        if (immediate) {
            Object::DestroyImmediate(root);
        } else {
            Object::Destroy(root);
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
        Object::DestroyImmediate(survivor.Get());
    }
}

// A handle is dereferenced only once it is known to be alive; one that is not stops a dev build
// at the dereference rather than crashing later or reading through a dangling pointer.
class RefDeathTest : public Testing::EngineFixture {};

TEST_F(RefDeathTest, DereferencingADeadOrNullHandleStopsADevBuild) {
#ifdef NDEBUG
    GTEST_SKIP() << "release builds do not check";
#endif
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const char* message = "a Ref to a destroyed or missing object was dereferenced";
    Ref<Trellin> dead = Trellin::Create("gone");
    Object::DestroyImmediate(dead.Get());
    const Ref<Trellin> never;
    EXPECT_DEATH((void)dead->Name(), message) << "through ->";
    EXPECT_DEATH((void)(*dead).Name(), message) << "through *";
    EXPECT_DEATH((void)never->Name(), message) << "a handle never set";
}

class ObjectRegistryTest : public Testing::EngineFixture {};

// An id is its own kind of value: it cannot be mixed up with a count or another id by accident.
static_assert(!std::is_convertible_v<std::uint64_t, InstanceId>);
static_assert(!std::is_convertible_v<InstanceId, std::uint64_t>);
static_assert(!std::is_arithmetic_v<InstanceId>);

TEST_F(ObjectRegistryTest, ASlotAtItsLastGenerationIsRetiredSoNoIdComesBack) {
    Trellin* first = Trellin::Create("first");
    const InstanceId firstId = first->GetInstanceID();
    Object::DestroyImmediate(first);
    // Age the slot (the next object takes the slot just freed) so that its next tenant is its last.
    detail::g_registrySlots[firstId.Slot() - 1].generation = std::numeric_limits<std::uint32_t>::max() - 1;
    Trellin* last = Trellin::Create("last");
    const InstanceId lastId = last->GetInstanceID();
    ASSERT_EQ(lastId.Slot(), firstId.Slot());
    EXPECT_EQ(lastId.Generation(), std::numeric_limits<std::uint32_t>::max());
    const Ref<Trellin> lastRef = last;
    Object::DestroyImmediate(last);

    for (int i = 0; i < 3; ++i) {
        Trellin* next = Trellin::Create("next");
        EXPECT_NE(next->GetInstanceID().Slot(), lastId.Slot()) << "the slot would wrap round to old ids";
        EXPECT_FALSE(lastRef) << "a handle to the last tenant stays dead";
        Object::DestroyImmediate(next);
    }
}

}  // namespace
}  // namespace Smeltry
