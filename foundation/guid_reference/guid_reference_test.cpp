/*
 * Checks how GUID references find targets that load later, disappear, clash or have the wrong
 * type. The first group of tests builds objects in code, with LoadTarget standing in for a scene
 * load; the second loads real scene files, so that type registration and deserialisation take
 * part. Nearly all of them meet in the process-wide manager under one shared GUID, which both
 * fixtures remove on teardown.
 */
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "engine/object/object.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/trellin.h"
#include "engine/testing/content_root_fixture.h"
#include "engine/testing/engine_fixture.h"
#include "foundation/guid_reference/guid_reference_component.h"
#include "foundation/guid_reference/guid_reference_manager.h"
#include "foundation/guid_reference/reference.h"
#include "foundation/register_types.h"

namespace Grimhollow::Utils::GuidReference {
namespace {

using Smeltry::Trellin;

// Two unrelated component types, so that a target can be registered under the right GUID and still
// be the wrong type.
class Lift : public Smeltry::Cogwork {
    SMELTRY_TYPE(Lift, Smeltry::Cogwork)
};
class CullingGroup : public Smeltry::Cogwork {
    SMELTRY_TYPE(CullingGroup, Smeltry::Cogwork)
};

// A node action in one scene pointing at an elevator in another.
class LiftAction : public Smeltry::Cogwork {
    SMELTRY_TYPE(LiftAction, Smeltry::Cogwork)
  public:
    // Held by value, so destroying the component destroys the reference and with it its
    // subscriptions.
    Reference<Lift> elevator;
    static void Describe(Smeltry::TypeBuilder<LiftAction>& t) { t.Field("elevator", &LiftAction::elevator); }
};

// One GUID for targets and references alike; teardown has to clean up just this one.
constexpr const char* kGuid = "6f1c2a4e-93b0-4d7a-8e55-0a1b2c3d4e5f";

class GuidReferenceTest : public Smeltry::Testing::EngineFixture {
  protected:
    // The target scene's content: an object with the component and the registration beside it.
    template <class T = Lift>
    T* LoadTarget(const std::string& name, const std::string& guid = kGuid) {
        // The object stays inactive while it is assembled. Awake copies the listed entries into
        // the manager, so the entry must be in the list before activation lets Awake run.
        Trellin* object = Trellin::Create(name);
        object->SetActive(false);
        T* target = object->AddComponent<T>();
        auto* registration = object->AddComponent<GuidReferenceComponent>();
        registration->ReferencedObjects().push_back({guid, target});
        object->SetActive(true);
        return target;
    }
    // Counts the handlers waiting for a target; zero also covers the case where the GUID has no
    // entry.
    static std::size_t Listeners() {
        const auto* info = GuidReferenceManager::Instance().Find(kGuid);
        return info ? info->OnAdded.ListenerCount() : 0;
    }
    void TearDown() override {
        // The manager lives for the process; leave it empty for the next test.
        GuidReferenceManager::Remove(kGuid);
        EngineFixture::TearDown();
    }
};

TEST_F(GuidReferenceTest, ResolvesLateAndFollowsTheTargetAcrossUnloadAndReload) {
    auto* action = Trellin::Create("action")->AddComponent<LiftAction>();
    action->elevator = Reference<Lift>(kGuid);
    // Called by hand because this object is built in code; for one read from a file,
    // deserialisation does it.
    action->elevator.OnAfterDeserialize();
    EXPECT_EQ(action->elevator.ReferencedObject(), nullptr);
    // The repeated read is deliberate: if each read subscribed again, the count below would be 2.
    EXPECT_EQ(action->elevator.ReferencedObject(), nullptr);
    EXPECT_EQ(Listeners(), 1u) << "reads while the target is absent listen once";

    Lift* first = LoadTarget("elevator scene");
    // Nothing was called on the reference since the target appeared; it was informed through the
    // manager.
    EXPECT_EQ(action->elevator.ReferencedObject(), first);

    // Destroying the object runs its GuidReferenceComponent's OnDestroy at once, which takes the
    // GUID out of the manager.
    Smeltry::Object::DestroyImmediate(first->GetTrellin());
    EXPECT_EQ(GuidReferenceManager::Instance().Find(kGuid), nullptr) << "unloading removes the entry";
    // The reference must have dropped its pointer by now, since the old target no longer exists.
    EXPECT_EQ(action->elevator.ReferencedObject(), nullptr);

    Lift* second = LoadTarget("elevator scene again");
    // The old subscriptions ended with the removed entry, so this shows that the reference finds a
    // target registered in a new one.
    EXPECT_EQ(action->elevator.ReferencedObject(), second);
}

TEST_F(GuidReferenceTest, AHolderDestroyedBeforeItsTargetLoadsStopsListening) {
    auto* action = Trellin::Create("action")->AddComponent<LiftAction>();
    action->elevator = Reference<Lift>(kGuid);
    action->elevator.OnAfterDeserialize();
    // Happens while the entry is still unresolved, so there is a waiting handler to get rid of.
    Smeltry::Object::DestroyImmediate(action->GetTrellin());
    EXPECT_EQ(Listeners(), 0u);
    LoadTarget("elevator scene");  // would write into the freed holder if it still listened
    RunFrames(1);
}

TEST_F(GuidReferenceTest, ATargetOfAnotherTypeDoesNotResolve) {
    // The registration itself succeeds, because the manager accepts any component; the type is
    // checked only on resolving.
    LoadTarget<CullingGroup>("culling");
    Reference<Lift> reference(kGuid);
    EXPECT_EQ(reference.ReferencedObject(), nullptr);
    CullingGroup* asCulling = nullptr;
    // Asking for the real type works, so the null above comes from the type and not from a missing
    // registration.
    EXPECT_TRUE(GuidReferenceManager::TryResolveWithoutDelegates<CullingGroup>(kGuid, asCulling));
    EXPECT_NE(asCulling, nullptr);
}

TEST_F(GuidReferenceTest, AClashIsLoggedOnceNamingBothAndTheFirstStays) {
    Lift* first = LoadTarget("first");
    // Leaves only the messages of the second registration for the exact comparison below.
    log.Clear();
    Lift* second = LoadTarget("second");
    // One rejected Add writes three errors: the GUID, then the holder of the registration, then
    // the newcomer.
    EXPECT_EQ(log.Errors(), (std::vector<std::string>{std::string("GUID Clash: ") + kGuid,
                                                      "Reference 1: first", "Reference 2: second"}));
    Reference<Lift> reference(kGuid);
    EXPECT_EQ(reference.ReferencedObject(), first);

    // The loser going away leaves the winner's registration alone (removing the GUID would leave the
    // winner, still loaded, unreachable); the winner going away removes it.
    Smeltry::Object::DestroyImmediate(second->GetTrellin());
    // The second component's Add returned false, so it recorded no registration and had nothing to
    // remove when destroyed.
    EXPECT_EQ(reference.ReferencedObject(), first);
    EXPECT_NE(GuidReferenceManager::Instance().Find(kGuid), nullptr);
    Smeltry::Object::DestroyImmediate(first->GetTrellin());
    EXPECT_EQ(GuidReferenceManager::Instance().Find(kGuid), nullptr);
    EXPECT_EQ(reference.ReferencedObject(), nullptr);
}

// A removal handler may remove the GUID again or register it anew while it is told: the entry it
// hears about is already out of the table.
TEST_F(GuidReferenceTest, ARemovalHandlerMayRemoveOrRegisterTheGuidAgain) {
    Lift* first = LoadTarget("elevator scene");
    int heard = 0;
    // `again` is kept in a variable because its handles hold the subscriptions; dropping them
    // would end the listening.
    auto again = GuidReferenceManager::Resolve<Lift>(
        kGuid, [](Lift*) {},
        [&heard] {
            ++heard;
            GuidReferenceManager::Remove(kGuid);
        });
    // A target already present is returned directly; the added handler hears only of later ones.
    EXPECT_EQ(again.component, first);
    // OnDestroy calls Remove, which erases the entry and then runs the handler. The handler's own
    // Remove finds nothing and returns, so `heard` stops at 1 instead of recursing.
    Smeltry::Object::DestroyImmediate(first->GetTrellin());
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(GuidReferenceManager::Instance().Find(kGuid), nullptr);

    Lift* second = LoadTarget("elevator scene again");
    // Has no GuidReferenceComponent beside it, so only the handler below can register it.
    Lift* standIn = Trellin::Create("stand-in")->AddComponent<Lift>();
    // Subscribes to the entry made for the second target. The handlers in `again` belonged to the
    // first entry and ended with it.
    auto replace = GuidReferenceManager::Resolve<Lift>(
        kGuid, [](Lift*) {}, [standIn] { GuidReferenceManager::Add(kGuid, standIn); });
    // When the handler runs, the old entry is already out of the table, so its Add meets no clash
    // and creates a new one that the rest of Remove does not touch.
    Smeltry::Object::DestroyImmediate(second->GetTrellin());
    const auto* entry = GuidReferenceManager::Instance().Find(kGuid);
    ASSERT_NE(entry, nullptr) << "the handler's registration stays";
    EXPECT_TRUE(entry->IsResolved);
    Reference<Lift> reference(kGuid);
    EXPECT_EQ(reference.ReferencedObject(), standIn);
}

TEST_F(GuidReferenceTest, RegisterReferenceReusesOrMakesAVersionFourGuid) {
    auto* object = Trellin::Create("holder");
    auto* elevator = object->AddComponent<Lift>();
    auto* registration = object->AddComponent<GuidReferenceComponent>();
    const std::string guid = registration->RegisterReference(elevator);
    // The third group must start with the version digit 4. The fourth starts with 8, 9, a or b,
    // the four hex digits whose top two bits are 10.
    EXPECT_TRUE(std::regex_match(
        guid, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}")))
        << guid;
    // The component is already listed, so its GUID comes back and no second entry is added.
    EXPECT_EQ(registration->RegisterReference(elevator), guid);
    EXPECT_EQ(registration->ReferencedObjects().size(), 1u);
    EXPECT_NE(NewGuid(), guid);
}

// Works on scene files written into a content root instead of objects assembled in code.
class GuidReferenceLoadingTest : public Smeltry::Testing::ContentRootFixture {
  protected:
    void SetUp() override {
        ContentRootFixture::SetUp();
        // Makes the foundation's types known before a scene names them; the test's own types
        // follow below.
        Grimhollow::RegisterFoundationTypes();
        auto& registry = Smeltry::TypeRegistry::Instance();
        registry.Register<Lift>();
        // Each Reference<T> instantiation is a type of its own and needs its own registration.
        registry.Register<Reference<Lift>>();
        registry.Register<LiftAction>();
    }
    void TearDown() override {
        GuidReferenceManager::Remove(kGuid);
        ContentRootFixture::TearDown();
    }
};

TEST_F(GuidReferenceLoadingTest, AReferenceLoadedFromAFileIsFilledWhenItsTargetsSceneLoads) {
    // The GUID is spliced into the JSON text so that both files and the lookups below use the same
    // constant.
    Write("Game/Scenes/Node.smeltry", std::string(R"({"objects": [{"name": "Node", "components": [
        {"type": "LiftAction", "fields": {"elevator": {"guid": ")") +
                                          kGuid + R"("}}}]}]})");
    // "lift" is an id local to this file: the registration's "ref" names the component declared
    // just above it, while the other scene knows it only by GUID.
    Write("Game/Scenes/Shaft.smeltry", std::string(R"({"objects": [{"name": "Shaft", "components": [
        {"type": "Lift", "id": "lift"},
        {"type": "GuidReferenceComponent", "fields": {"referencedObjects": [
            {"guid": ")") + kGuid + R"(", "reference": {"ref": "lift"}}]}}]}]})");
    // The error text is streamed only when the assertion fails, so front() is not called on an
    // empty list after a successful load.
    ASSERT_TRUE(Smeltry::SceneManager::LoadScene("Game/Scenes/Node").IsValid()) << log.Errors().front();
    const auto* entry = GuidReferenceManager::Instance().Find(kGuid);
    ASSERT_NE(entry, nullptr) << "the reference listens as soon as its scene is loaded";
    // Nobody has read the reference yet, so this one handler comes from loading alone.
    EXPECT_EQ(entry->OnAdded.ListenerCount(), 1u);

    // Additive keeps the Node scene loaded; otherwise the waiting reference would go away with it.
    ASSERT_TRUE(
        Smeltry::SceneManager::LoadScene("Game/Scenes/Shaft", Smeltry::LoadSceneMode::Additive).IsValid());
    auto* action = Trellin::Find("Node")->GetComponent<LiftAction>();
    auto* elevator = Trellin::Find("Shaft")->GetComponent<Lift>();
    EXPECT_EQ(action->elevator.ReferencedObject(), elevator);
    // Reading the resolved reference has not subscribed a second time.
    EXPECT_EQ(GuidReferenceManager::Instance().Find(kGuid)->OnAdded.ListenerCount(), 1u);

    // The copy must subscribe for itself: sharing the original's handler would leave it unaware of
    // a target that comes or goes.
    auto* copy = Smeltry::Instantiate(action, nullptr);
    EXPECT_EQ(copy->elevator.Guid(), kGuid);
    EXPECT_EQ(GuidReferenceManager::Instance().Find(kGuid)->OnAdded.ListenerCount(), 2u)
        << "a copy listens too";
    // The target was registered before the copy existed, so the copy has to pick up the present
    // component and not wait for an added event.
    EXPECT_EQ(copy->elevator.ReferencedObject(), elevator);
}

}  // namespace
}  // namespace Grimhollow::Utils::GuidReference
