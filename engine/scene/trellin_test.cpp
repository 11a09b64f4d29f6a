/*
 * Checks how scene objects behave when activity, parentage, names, tags and layers change.
 * Recorder components log their hooks as strings such as "p1.Awake", and the lifecycle tests
 * compare that log with an expected list. The activation cases share one cycle: build an inactive
 * hierarchy, hang an action on one hook, switch the root on and perhaps off, compare, then run a
 * frame and check the Start calls. The log is cleared between phases, or earlier hooks would spill
 * into the next comparison.
 */
#include "engine/scene/trellin.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/object/ref.h"
#include "engine/testing/allocation_counter.h"
#include "engine/testing/recording_fixture.h"

namespace Smeltry {
namespace {

using Calls = std::vector<std::string>;

// The hierarchy the activation cases work on: "p" (recorders p1, p2, p3) with children "c" (c1) and
// "d" (d1), created inactive and then activated in one go.
class TrellinTest : public Testing::RecordingFixture {
  public:  // the case table's actions reach in
    using RecordingFixture::AddRecorder;

    void Build() {
        p = Trellin::Create("p");
        // p is switched off before anything is attached; on an active object a recorder would wake
        // inside AddRecorder, before the case could hang its action on a hook.
        p->SetActive(false);
        c = Trellin::Create("c", p->GetTransform());
        d = Trellin::Create("d", p->GetTransform());
        const std::pair<const char*, Trellin*> owners[] = {
            {"p1", p.Get()}, {"p2", p.Get()}, {"p3", p.Get()}, {"c1", c.Get()}, {"d1", d.Get()}};
        for (const auto& [label, owner] : owners) r[label] = AddRecorder(owner, label);
    }

    // Every component that is enabled at the end gets exactly one Start in the next frame, and
    // no other component gets one.
    void ExpectStartsMatchTheEnabledOnes() {
        // The last of these three hooks wins for each label: c1.OnEnable followed by c1.OnDisable
        // leaves OnDisable, so no Start is expected. Awake is ignored because a component can wake
        // without being enabled.
        std::map<std::string, std::string> lastState;
        for (const auto& call : LifecycleCalls()) {
            const auto dot = call.find('.');
            const std::string hook = call.substr(dot + 1);
            if (hook == "OnEnable" || hook == "OnDisable" || hook == "OnDestroy") {
                lastState[call.substr(0, dot)] = hook;
            }
        }
        calls.clear();
        RunFrames(1);
        Calls expected;
        // p4 and e1 exist in just one case. A label missing from the log yields an empty string
        // here, so no Start is expected of it.
        for (const auto& label : {"p1", "p2", "p3", "p4", "c1", "d1", "e1"}) {
            if (lastState[label] == "OnEnable") expected.push_back(std::string(label) + ".Start");
        }
        Calls starts = CallsTo({"Start"});
        // Sorting drops the order among the Start calls from the check but keeps duplicates, so a
        // second Start for one component still fails.
        std::sort(starts.begin(), starts.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(starts, expected);
    }

    Ref<Trellin> p, c, d;
    std::map<std::string, Ref<Recorder>> r;
};

// Callbacks run during an activation or deactivation walk may change the very hierarchy being
// walked. Each change must take effect at once, and the walk must neither call a component twice,
// nor call one that is gone, nor pass over one that is still due.
TEST_F(TrellinTest, CallbacksMayChangeTheHierarchyWhileItIsWalked) {
    // deactivateAfter adds a second walk, for the actions that hang on OnDisable.
    struct Case {
        const char* name;
        const char* who;
        const char* hook;
        std::function<void(TrellinTest&)> action;
        bool deactivateAfter;
        Calls expected;
    };
    // The expected lists follow from what each component has been through. When p1's Awake
    // switches p off, p1 was not yet enabled, so neither OnEnable nor OnDisable follows. A p2
    // destroyed before its Awake logs nothing, not even OnDestroy, while p1 destroyed from p2's
    // Awake logs OnDisable and OnDestroy before p2.OnEnable. Once p1 has had its OnDisable,
    // destroying it adds OnDestroy alone. When d moves to the root it stays active, so d1 gets no
    // OnDisable.
    const Case cases[] = {
        {"Awake deactivates its own object",
         "p1",
         "Awake",
         [](TrellinTest& t) { t.p->SetActive(false); },
         false,
         {"p1.Awake"}},
        {"a child's OnEnable deactivates the root",
         "c1",
         "OnEnable",
         [](TrellinTest& t) { t.p->SetActive(false); },
         false,
         {"p1.Awake", "p1.OnEnable", "p2.Awake", "p2.OnEnable", "p3.Awake", "p3.OnEnable", "c1.Awake",
          "c1.OnEnable", "p1.OnDisable", "p2.OnDisable", "p3.OnDisable", "c1.OnDisable"}},
        {"Awake disables a later component",
         "c1",
         "Awake",
         [](TrellinTest& t) { t.r["d1"]->SetEnabled(false); },
         false,
         {"p1.Awake", "p1.OnEnable", "p2.Awake", "p2.OnEnable", "p3.Awake", "p3.OnEnable", "c1.Awake",
          "c1.OnEnable", "d1.Awake"}},
        {"Awake destroys the next component at once",
         "p1",
         "Awake",
         [](TrellinTest& t) { Object::DestroyImmediate(t.r["p2"].Get()); },
         false,
         {"p1.Awake", "p1.OnEnable", "p3.Awake", "p3.OnEnable", "c1.Awake", "c1.OnEnable", "d1.Awake",
          "d1.OnEnable"}},
        {"Awake destroys an earlier component at once",
         "p2",
         "Awake",
         [](TrellinTest& t) { Object::DestroyImmediate(t.r["p1"].Get()); },
         false,
         {"p1.Awake", "p1.OnEnable", "p2.Awake", "p1.OnDisable", "p1.OnDestroy", "p2.OnEnable", "p3.Awake",
          "p3.OnEnable", "c1.Awake", "c1.OnEnable", "d1.Awake", "d1.OnEnable"}},
        {"OnDisable destroys an earlier component at once",
         "p2",
         "OnDisable",
         [](TrellinTest& t) { Object::DestroyImmediate(t.r["p1"].Get()); },
         true,
         {"p1.Awake", "p1.OnEnable", "p2.Awake", "p2.OnEnable", "p3.Awake", "p3.OnEnable", "c1.Awake",
          "c1.OnEnable", "d1.Awake", "d1.OnEnable", "p1.OnDisable", "p2.OnDisable", "p1.OnDestroy",
          "p3.OnDisable", "c1.OnDisable", "d1.OnDisable"}},
        {"OnEnable destroys a child object at once",
         "p2",
         "OnEnable",
         [](TrellinTest& t) { Object::DestroyImmediate(t.c.Get()); },
         false,
         {"p1.Awake", "p1.OnEnable", "p2.Awake", "p2.OnEnable", "p3.Awake", "p3.OnEnable", "d1.Awake",
          "d1.OnEnable"}},
        {"Awake adds a component and a child",
         "p1",
         "Awake",
         [](TrellinTest& t) {
             // p is already active while p1's Awake runs, so p4 and e1 wake inside these calls,
             // ahead of p1.OnEnable, and the walk must not call them again.
             t.AddRecorder(t.p.Get(), "p4");
             t.AddRecorder(Trellin::Create("e", t.p->GetTransform()), "e1");
         },
         false,
         {"p1.Awake", "p4.Awake", "p4.OnEnable", "e1.Awake", "e1.OnEnable", "p1.OnEnable", "p2.Awake",
          "p2.OnEnable", "p3.Awake", "p3.OnEnable", "c1.Awake", "c1.OnEnable", "d1.Awake", "d1.OnEnable"}},
        {"OnDisable destroys a later object at once",
         "c1",
         "OnDisable",
         [](TrellinTest& t) { Object::DestroyImmediate(t.d.Get()); },
         true,
         {"p1.Awake", "p1.OnEnable", "p2.Awake", "p2.OnEnable", "p3.Awake", "p3.OnEnable", "c1.Awake",
          "c1.OnEnable", "d1.Awake", "d1.OnEnable", "p1.OnDisable", "p2.OnDisable", "p3.OnDisable",
          "c1.OnDisable", "d1.OnDisable", "d1.OnDestroy"}},
        {"OnDisable moves a later object out to the scene root",
         "p2",
         "OnDisable",
         [](TrellinTest& t) { t.d->GetTransform()->SetParent(nullptr); },
         true,
         {"p1.Awake", "p1.OnEnable", "p2.Awake", "p2.OnEnable", "p3.Awake", "p3.OnEnable", "c1.Awake",
          "c1.OnEnable", "d1.Awake", "d1.OnEnable", "p1.OnDisable", "p2.OnDisable", "p3.OnDisable",
          "c1.OnDisable"}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        calls.clear();
        r.clear();
        Build();
        r[test.who]->On(test.hook, [this, &test] { test.action(*this); });
        p->SetActive(true);
        if (test.deactivateAfter) p->SetActive(false);
        EXPECT_EQ(LifecycleCalls(), test.expected);
        ExpectStartsMatchTheEnabledOnes();
        Object::DestroyImmediate(p.Get());
        // d outlives p in the case that moved it to the root; otherwise it is gone by now and the
        // Ref tests false.
        if (d) Object::DestroyImmediate(d.Get());
    }
}

TEST_F(TrellinTest, ReparentingUnderAnInactiveParentDeactivatesAndBackReactivates) {
    Ref<Trellin> shelf = Trellin::Create("shelf");
    shelf->SetActive(false);
    auto a = CreateRecorded("a");
    Ref<Trellin> object = a->GetTrellin();
    // This frame uses up a's first Start, so one seen later would be a repeat.
    RunFrames(1);
    calls.clear();

    object->GetTransform()->SetParent(shelf->GetTransform());
    EXPECT_TRUE(object->ActiveSelf());
    EXPECT_FALSE(object->ActiveInHierarchy());
    EXPECT_FALSE(a->IsActiveAndEnabled());
    RunFrames(1);
    object->GetTransform()->SetParent(nullptr);
    EXPECT_TRUE(object->ActiveInHierarchy());
    RunFrames(1);
    // The frame spent under the inactive shelf gives no Update, and coming back gives OnEnable and
    // one Update without a second Awake or Start.
    EXPECT_EQ(CallsTo({"Awake", "OnEnable", "Start", "Update", "OnDisable"}),
              (Calls{"a.OnDisable", "a.OnEnable", "a.Update"}));
}

TEST_F(TrellinTest, FindAndFindWithTagPassOverInactiveObjects) {
    // hidden comes before parent in the root list, so finding shown proves that it was skipped and
    // not just met later.
    Ref<Trellin> hidden = Trellin::Create("target");
    hidden->SetTag("Player");
    hidden->SetActive(false);
    Ref<Trellin> parent = Trellin::Create("parent");
    Ref<Trellin> shown = Trellin::Create("target", parent->GetTransform());
    shown->SetTag("Player");
    EXPECT_EQ(Trellin::Find("target"), shown.Get());
    EXPECT_EQ(Trellin::FindWithTag("Player"), shown.Get());
    // shown keeps its own active flag; switching off its parent is enough to hide it.
    parent->SetActive(false);
    EXPECT_EQ(Trellin::Find("target"), nullptr);
    EXPECT_EQ(Trellin::FindWithTag("Player"), nullptr);
    EXPECT_EQ(Trellin::Create("plain")->Tag(), "Untagged");
}

// A look-up by name or tag walks the loaded scenes, the surviving objects' scene last, without
// allocating: the game's code looks objects up in frames of play.
TEST_F(TrellinTest, FindAndFindWithTagAllocateNothing) {
    Ref<Trellin> inScene = Trellin::Create("scene root");
    Ref<Trellin> deep =
        Trellin::Create("deep", Trellin::Create("middle", inScene->GetTransform())->GetTransform());
    deep->SetTag("Player");
    Ref<Trellin> surviving = Trellin::Create("survivor");
    Object::DontDestroyOnLoad(surviving.Get());
    surviving->SetTag("Respawn");
    // Building the strings here keeps the temporaries a literal argument would need out of the
    // counted stretch. The third pair matches nothing, so its look-ups walk the loaded scenes to
    // the end.
    const std::string names[] = {"deep", "survivor", "nobody"};
    const std::string tags[] = {"Player", "Respawn", "Finish"};
    const Trellin* expected[] = {deep.Get(), surviving.Get(), nullptr};
    for (std::size_t i = 0; i < std::size(names); ++i) {
        SCOPED_TRACE(names[i]);
        Testing::AllocationCounter counter;
        // The results are kept and compared after the count is read, so those checks can't disturb
        // it.
        const Trellin* byName = Trellin::Find(names[i]);
        const Trellin* byTag = Trellin::FindWithTag(tags[i]);
        EXPECT_EQ(counter.Allocations(), 0u);
        EXPECT_EQ(byName, expected[i]);
        EXPECT_EQ(byTag, expected[i]);
    }
}

TEST_F(TrellinTest, LayerOutsideZeroToThirtyOneIsRefused) {
    Ref<Trellin> t = Trellin::Create("t");
    t->SetLayer(31);
    // 32 and -1 are each refused with one logged error, and the layer stays at 31.
    t->SetLayer(32);
    t->SetLayer(-1);
    EXPECT_EQ(t->Layer(), 31);
    EXPECT_EQ(log.Errors(), (Calls(2, "A layer must be in the range 0 to 31.")));
}

}  // namespace
}  // namespace Smeltry
