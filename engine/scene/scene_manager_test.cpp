/*
 * Tests scene membership, scene teardown and the queries that walk the loaded scenes. Recorder
 * components write each lifecycle callback into a shared call list, so a test clears that list
 * once its setup is done and then compares the exact order of what follows. Most expectations
 * depend on load order: scenes are unloaded and searched in the order they were loaded, with the
 * surviving objects kept in a scene of their own. Two tests also count allocations around a query.
 */
#include "engine/scene/scene_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/app/application.h"
#include "engine/object/ref.h"
#include "engine/scene/object_queries.h"
#include "engine/scene/trellin.h"
#include "engine/testing/allocation_counter.h"
#include "engine/testing/recording_fixture.h"

namespace Smeltry {
namespace {

using Calls = std::vector<std::string>;

class SceneManagerTest : public Testing::RecordingFixture {
  protected:
    // Turns found recorders into their labels in the order found, so a failed comparison prints
    // names instead of pointers.
    static Calls Labels(const std::vector<Recorder*>& found) {
        Calls out;
        for (const auto* r : found) out.push_back(r->Label());
        return out;
    }
};

TEST_F(SceneManagerTest, ObjectsAreCreatedIntoTheActiveSceneAndChildrenFollowTheirParent) {
    const Scene first = SceneManager::GetActiveScene();
    const Scene second = SceneManager::CreateScene("second");
    EXPECT_EQ(SceneManager::GetActiveScene(), first) << "an additive load leaves the active scene";
    Ref<Trellin> inFirst = Trellin::Create("inFirst");

    ASSERT_TRUE(SceneManager::SetActiveScene(second));
    Ref<Trellin> inSecond = Trellin::Create("inSecond");
    Ref<Trellin> child = Trellin::Create("child", inFirst->GetTransform());
    // An explicit scene wins over the active one, which is "second" by now.
    Ref<Trellin> explicitFirst = Trellin::Create("explicit", first);
    EXPECT_EQ(inFirst->GetScene(), first);
    EXPECT_EQ(inSecond->GetScene(), second);
    EXPECT_EQ(child->GetScene(), first);
    EXPECT_EQ(explicitFirst->GetScene(), first);

    // Moving a hierarchy under an object of another scene moves it, children too, to that scene.
    Ref<Trellin> grandchild = Trellin::Create("grandchild", child->GetTransform());
    child->GetTransform()->SetParent(inSecond->GetTransform());
    EXPECT_EQ(child->GetScene(), second);
    EXPECT_EQ(grandchild->GetScene(), second);
    // The two roots are inFirst and explicitFirst. The child was never a root, so moving it away
    // does not change the count.
    EXPECT_EQ(first.RootCount(), 2);
    // The survivors' scene can hold objects but is refused as the active scene, so new objects
    // cannot land there by default.
    EXPECT_FALSE(SceneManager::SetActiveScene(SceneManager::DontDestroyOnLoadScene()));
}

TEST_F(SceneManagerTest, SingleLoadTearsDownEveryLoadedSceneButNotTheSurvivors) {
    auto stays = CreateRecorded("stays");
    auto goes = CreateRecorded("goes");
    auto alsoGoes = AddRecorder(Trellin::Create("other", SceneManager::CreateScene("extra")), "alsoGoes");
    Ref<Trellin> child = Trellin::Create("child", stays->GetTransform());
    auto viaComponent = CreateRecorded("viaComponent");
    Object::DontDestroyOnLoad(stays->GetTrellin());
    Object::DontDestroyOnLoad(child.Get());  // only roots can survive on their own
    // Passing a component instead of its object keeps the whole object alive.
    Object::DontDestroyOnLoad(viaComponent.Get());
    EXPECT_EQ(log.Warnings(), (Calls{"DontDestroyOnLoad only works for root objects."}));
    RunFrames(1);
    // Drops what creation and the first frame recorded, so the comparison below sees only the
    // teardown.
    calls.clear();

    Calls unloaded;
    Subscription sub = SceneManager::SceneUnloaded().Add([&](Scene s) { unloaded.push_back(s.Name()); });
    const Scene next = SceneManager::CreateScene("next", LoadSceneMode::Single);
    // Each unloaded scene is reported once, in load order, and the survivors' scene is not among
    // them.
    EXPECT_EQ(unloaded, (Calls{"Untitled", "extra"}));
    EXPECT_EQ(SceneManager::SceneCount(), 1);
    EXPECT_EQ(SceneManager::GetActiveScene(), next);
    EXPECT_EQ(goes, nullptr);
    EXPECT_EQ(alsoGoes, nullptr);
    EXPECT_NE(stays, nullptr);
    // Its own request was refused with the warning above; it lives on because its parent owns it
    // and the parent survived.
    EXPECT_NE(child, nullptr);
    EXPECT_NE(viaComponent, nullptr);
    EXPECT_EQ(stays->GetTrellin()->GetScene(), SceneManager::DontDestroyOnLoadScene());
    // One object is disabled and destroyed before the next one is touched, and the survivors get
    // no callback at all from the move or the load.
    EXPECT_EQ(LifecycleCalls(),
              (Calls{"goes.OnDisable", "goes.OnDestroy", "alsoGoes.OnDisable", "alsoGoes.OnDestroy"}));
    RunFrames(1);
    EXPECT_EQ(CallsTo({"Update"}), (Calls{"stays.Update", "viaComponent.Update"}));
}

// Queries walk the loaded scenes in load order, the survivors' scene last, each hierarchy depth
// first and each object's components in order.
TEST_F(SceneManagerTest, FindObjectsOfTypeFollowsLoadOrderDepthFirstAndComponentOrder) {
    Trellin* a = Trellin::Create("a");
    AddRecorder(a, "a1");
    Trellin* aChild = Trellin::Create("aChild", a->GetTransform());
    AddRecorder(aChild, "aChild1");
    AddRecorder(Trellin::Create("aGrandchild", aChild->GetTransform()), "aGrandchild1");
    // Added after the children exist, yet expected before them: an object's own components all
    // come before its descendants, whatever the order of creation.
    AddRecorder(a, "a2");
    Trellin* hidden = Trellin::Create("hidden", a->GetTransform());
    AddRecorder(hidden, "hidden1");
    hidden->SetActive(false);
    Trellin* survivor = Trellin::Create("survivor");
    AddRecorder(survivor, "survivor1");
    Object::DontDestroyOnLoad(survivor);
    // An additive scene does not become active, so "c" below still goes into the first scene. That
    // puts c1 ahead of b1, although b1 was created earlier.
    const Scene later = SceneManager::CreateScene("later");
    AddRecorder(Trellin::Create("b", later), "b1");
    AddRecorder(Trellin::Create("c"), "c1");  // created after "later", in the first scene

    EXPECT_EQ(Labels(FindObjectsOfType<Recorder>()),
              (Calls{"a1", "a2", "aChild1", "aGrandchild1", "c1", "b1", "survivor1"}));
    // Passing true adds components on inactive objects at their normal place in the walk, so
    // hidden1 follows its earlier sibling's subtree and comes before c1.
    EXPECT_EQ(Labels(FindObjectsOfType<Recorder>(true)),
              (Calls{"a1", "a2", "aChild1", "aGrandchild1", "hidden1", "c1", "b1", "survivor1"}));
    EXPECT_EQ(FindObjectOfType<Recorder>()->Label(), "a1");

    // Counting starts here, after the setup and the list-building queries, which do allocate.
    const Testing::AllocationCounter allocations;
    EXPECT_NE(FindObjectOfType<Recorder>(true), nullptr);
    EXPECT_EQ(allocations.Allocations(), 0u) << "a query that builds no list allocates nothing";
}

// A search run every frame keeps what it found so far beside the walk, more than a callable's own
// storage holds: the walk borrows it and builds nothing.
TEST_F(SceneManagerTest, AVisitorCapturingASearchAllocatesNothing) {
    AddRecorder(Trellin::Create("near"), "near");
    AddRecorder(Trellin::Create("far"), "far");
    const std::string wanted = "far";
    Recorder* found = nullptr;
    int visited = 0;
    double weight = 0.0;
    const Testing::AllocationCounter allocations;
    // Four captured references take four pointers, 32 bytes on a 64-bit platform.
    ForEachLoadedComponent(false, [&wanted, &found, &visited, &weight](Component* component) {
        ++visited;
        weight += 1.0;
        auto* recorder = dynamic_cast<Recorder*>(component);
        if (recorder != nullptr && recorder->Label() == wanted) found = recorder;
    });
    EXPECT_EQ(allocations.Allocations(), 0u);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->Label(), "far");
    // A lower bound, because the walk covers components of every type and not only the two
    // recorders.
    EXPECT_GE(visited, 2);
}

// A teardown callback may unload the very scene that is being torn down, or load another one in
// single mode (which unloads every loaded scene, this one included).
TEST_F(SceneManagerTest, UnloadingOrLoadingFromASceneTeardownIsSafe) {
    // One teardown scenario: what the callback does with the scene being unloaded, the unload
    // events expected in order, and the scenes left afterwards.
    struct Case {
        const char* name;
        std::function<void(Scene)> fromTeardown;
        Calls unloaded;
        Calls remaining;
    };
    // In the first case the nested unload is refused, so "extra" is reported once. In the second
    // the nested load unloads Untitled while "extra" is still going down, so Untitled is reported
    // first, "extra" still only once, and just "fresh" remains.
    const Case cases[] = {
        {"unload the same scene",
         [](Scene s) { EXPECT_FALSE(SceneManager::UnloadScene(s)); },
         {"extra"},
         {"Untitled"}},
        {"single load",
         [](Scene) { SceneManager::CreateScene("fresh", LoadSceneMode::Single); },
         {"Untitled", "extra"},
         {"fresh"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Initializes again for each case, since the expected lists count on Untitled being loaded
        // beside "extra".
        Application::Initialize();
        const Scene extra = SceneManager::CreateScene("extra");
        auto a = AddRecorder(Trellin::Create("a", extra), "a");
        auto b = AddRecorder(Trellin::Create("b", extra), "b");
        // Hooked to the first object's OnDisable, so the callback runs while b is still waiting
        // for its own teardown.
        a->On("OnDisable", [&c, extra] { c.fromTeardown(extra); });
        Calls unloaded;
        Subscription sub = SceneManager::SceneUnloaded().Add([&](Scene s) { unloaded.push_back(s.Name()); });
        calls.clear();

        EXPECT_TRUE(SceneManager::UnloadScene(extra));
        EXPECT_FALSE(extra.IsValid());
        EXPECT_EQ(a, nullptr);
        EXPECT_EQ(b, nullptr);
        EXPECT_EQ(unloaded, c.unloaded);
        // The nested call neither repeats nor skips a callback: both objects are disabled and
        // destroyed exactly once, in order.
        EXPECT_EQ(LifecycleCalls(), (Calls{"a.OnDisable", "a.OnDestroy", "b.OnDisable", "b.OnDestroy"}));
        Calls remaining;
        for (int i = 0; i < SceneManager::SceneCount(); ++i)
            remaining.push_back(SceneManager::GetSceneAt(i).Name());
        EXPECT_EQ(remaining, c.remaining);
        // The handle is stale by now, so a second unload reports false.
        EXPECT_FALSE(SceneManager::UnloadScene(extra));
    }
}

}  // namespace
}  // namespace Smeltry
