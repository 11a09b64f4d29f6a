/*
 * Checks which callbacks a script component gets, when and in what order, by comparing recorded
 * calls such as "a.Awake" with an expected list. CreateRecorded and AddRecorder supply components
 * that note their calls into the shared list `calls`, and On() attaches code to one callback so a
 * test can act from inside it. RunFrames then advances the engine, and CallsTo narrows the record
 * to the callbacks that matter. Because the record keeps growing, tests clear it after their
 * set-up, and a callback must be attached before the event that triggers it. Refs held by the
 * tests compare equal to nullptr once their object has been freed.
 */
#include "engine/scene/cogwork.h"

#include <algorithm>
#include <functional>
#include <ostream>
#include <utility>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/app/application.h"
#include "engine/object/exceptions.h"
#include "engine/object/ref.h"
#include "engine/scene/trellin.h"
#include "engine/testing/recording_fixture.h"

namespace Smeltry {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Calls = std::vector<std::string>;

class CogworkTest : public Testing::RecordingFixture {};

TEST_F(CogworkTest, AwakeAndOnEnableRunAtOnceAndStartBeforeTheFirstUpdate) {
    // No frame has run yet when the record is checked, so Awake and OnEnable must come from adding
    // the component itself.
    CreateRecorded("a");
    EXPECT_EQ(calls, (Calls{"a.Awake", "a.OnEnable"}));

    RunFrames(2);
    EXPECT_EQ(
        CallsTo({"Awake", "OnEnable", "Start", "Update", "LateUpdate"}),
        (Calls{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate", "a.Update", "a.LateUpdate"}));
}

// The new component gets Awake and OnEnable inside a's Update, but no Update or LateUpdate in that
// frame. In frame 2 its Start comes even before a.Update, because the Start phase is finished for
// everyone before the Update phase begins.
TEST_F(CogworkTest, ComponentAddedMidFrameStartsAtTheStartOfTheNextFrame) {
    auto a = CreateRecorded("a");
    Ref<Recorder> b;
    a->On("Update", [&] {
        // The callback runs again in frame 2; the null check keeps it from adding a second
        // recorder.
        if (b == nullptr) b = AddRecorder(a->GetTrellin(), "b");
    });

    RunFrames(2);
    EXPECT_EQ(CallsTo({"Awake", "OnEnable", "Start", "Update", "LateUpdate"}),
              (Calls{"a.Awake", "a.OnEnable",                                               //
                     "a.Start", "a.Update", "b.Awake", "b.OnEnable", "a.LateUpdate",        // frame 1
                     "b.Start", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}));  // frame 2
}

// An object can be inactive itself or sit under an inactive parent; either way its components
// wait for activation.
TEST_F(CogworkTest, ComponentsOfAnInactiveObjectGetNoCallsUntilItIsActivated) {
    for (const bool inactiveParent : {false, true}) {
        SCOPED_TRACE(inactiveParent ? "inactive parent" : "inactive object");
        calls.clear();
        Ref<Trellin> parent = Trellin::Create("parent");
        Ref<Trellin> object = Trellin::Create("object", parent->GetTransform());
        Ref<Trellin> switched = inactiveParent ? parent : object;
        switched->SetActive(false);

        // The object is already inactive when the component is added, so even Awake is held back,
        // not just the per-frame calls.
        AddRecorder(object.Get(), "a");
        RunFrames(2);
        EXPECT_THAT(calls, IsEmpty());

        switched->SetActive(true);
        EXPECT_EQ(calls, (Calls{"a.Awake", "a.OnEnable"}));
        RunFrames(1);
        EXPECT_EQ(CallsTo({"Start", "Update"}), (Calls{"a.Start", "a.Update"}));
        // Both rounds use the label "a". If the first round's component stayed alive, its calls
        // would mix into the second round's record.
        Object::DestroyImmediate(parent.Get());
    }
}

TEST_F(CogworkTest, DisabledComponentsAndInactiveObjectsGetNoPerFrameCalls) {
    auto disabled = CreateRecorded("disabled");
    auto inactive = CreateRecorded("inactive");
    CreateRecorded("running");
    // Uses up the Start calls, so that what is recorded later comes only from the switching and
    // the frames after it.
    RunFrames(3);
    calls.clear();

    disabled->SetEnabled(false);
    inactive->GetTrellin()->SetActive(false);
    EXPECT_EQ(calls, (Calls{"disabled.OnDisable", "inactive.OnDisable"}));
    calls.clear();
    RunFrames(3);
    // rfind with position 0 matches only at the start of the string, which makes it a prefix test:
    // each call left must belong to "running".
    for (const auto& call : calls) EXPECT_EQ(call.rfind("running.", 0), 0u) << call;
    // Fixed updates need not fall in each frame. Without this check the loop above would also pass
    // if no fixed step had run at all, and would prove nothing about FixedUpdate.
    EXPECT_THAT(CallsTo({"FixedUpdate"}), ::testing::Not(IsEmpty()));
}

TEST_F(CogworkTest, ReenablingCallsOnEnableAgainButNeverAwakeOrStart) {
    auto a = CreateRecorded("a");
    RunFrames(1);
    calls.clear();

    a->SetEnabled(false);
    RunFrames(1);
    a->SetEnabled(true);
    RunFrames(1);
    // Switching the object off and on without a frame between still gives one OnDisable and one
    // OnEnable, just as switching the component does.
    a->GetTrellin()->SetActive(false);
    a->GetTrellin()->SetActive(true);
    RunFrames(1);
    EXPECT_EQ(CallsTo({"Awake", "OnEnable", "Start", "OnDisable", "Update"}),
              (Calls{"a.OnDisable", "a.OnEnable", "a.Update", "a.OnDisable", "a.OnEnable", "a.Update"}));
}

// Start is postponed while the component is disabled, not lost. The second off and on, after Start
// has run, must not bring it again, so three enabled spells yield one Start and two Updates.
TEST_F(CogworkTest, ComponentDisabledBeforeItsFirstFrameStartsOnlyOnceEnabled) {
    auto a = CreateRecorded("a");
    a->SetEnabled(false);
    RunFrames(2);
    EXPECT_THAT(CallsTo({"Start", "Update"}), IsEmpty());

    a->SetEnabled(true);
    RunFrames(1);
    a->SetEnabled(false);
    a->SetEnabled(true);
    RunFrames(1);
    EXPECT_EQ(CallsTo({"Start", "Update"}), (Calls{"a.Start", "a.Update", "a.Update"}));
}

TEST_F(CogworkTest, ComponentDisabledInAwakeGetsNoOnEnable) {
    Ref<Trellin> object = Trellin::Create("object");
    // The object is made inactive first so that the callback can be attached before Awake runs; on
    // an active object Awake would already be over when AddRecorder returns.
    object->SetActive(false);
    auto a = AddRecorder(object.Get(), "a");
    a->On("Awake", [&] { a->SetEnabled(false); });
    object->SetActive(true);
    RunFrames(1);
    // The whole record is compared, not a filtered one: with no OnEnable there must be no
    // OnDisable either, and no Start or per-frame call.
    EXPECT_EQ(calls, (Calls{"a.Awake"}));
}

// Order within a phase is activation order, across objects: an object activated late and a
// component re-enabled both go to the back.
TEST_F(CogworkTest, PhasesRunInTheOrderComponentsBecameActive) {
    // This object is created and given its component before the others but activated after them,
    // so creation order and activation order differ and the test can tell which one counts.
    Ref<Trellin> late = Trellin::Create("late");
    late->SetActive(false);
    AddRecorder(late.Get(), "late");
    auto a = CreateRecorded("a");
    auto b = CreateRecorded("b");
    AddRecorder(b->GetTrellin(), "b2");
    late->SetActive(true);

    RunFrames(1);
    EXPECT_EQ(CallsTo({"Start"}), (Calls{"a.Start", "b.Start", "b2.Start", "late.Start"}));
    EXPECT_EQ(CallsTo({"LateUpdate"}),
              (Calls{"a.LateUpdate", "b.LateUpdate", "b2.LateUpdate", "late.LateUpdate"}));

    // Moves a from the front to the back without a frame between. The two frames below show that
    // the new place lasts.
    a->SetEnabled(false);
    a->SetEnabled(true);
    calls.clear();
    RunFrames(2);
    EXPECT_EQ(CallsTo({"Update"}), (Calls{"b.Update", "b2.Update", "late.Update", "a.Update",  //
                                          "b.Update", "b2.Update", "late.Update", "a.Update"}));
}

TEST_F(CogworkTest, DestroyRunsAtTheEndOfTheFrameChildrenBeforeParents) {
    auto parent = CreateRecorded("parent");
    auto child = AddRecorder(Trellin::Create("child", parent->GetTransform()), "child");
    auto grandchild = AddRecorder(Trellin::Create("grandchild", child->GetTransform()), "grandchild");
    RunFrames(1);
    calls.clear();

    // The request comes from the first Update of the frame, before child and grandchild have had
    // theirs, so their Update and LateUpdate show that the destroy is put off.
    parent->On("Update", [&] { Object::Destroy(parent->GetTrellin()); });
    RunFrames(1);
    // The frame in which it was destroyed still runs to its end for everyone.
    EXPECT_EQ(CallsTo({"Update", "LateUpdate"}),
              (Calls{"parent.Update", "child.Update", "grandchild.Update", "parent.LateUpdate",
                     "child.LateUpdate", "grandchild.LateUpdate"}));
    EXPECT_EQ(CallsTo({"OnDisable"}), (Calls{"grandchild.OnDisable", "child.OnDisable", "parent.OnDisable"}));
    EXPECT_EQ(CallsTo({"OnDestroy"}), (Calls{"grandchild.OnDestroy", "child.OnDestroy", "parent.OnDestroy"}));
    // The two lists above fix the order between components only. This loop checks that for each
    // component OnDisable comes before OnDestroy and that neither is repeated.
    for (const std::string label : {"parent", "child", "grandchild"}) {
        const Calls mine = [&] {
            Calls out;
            for (const auto& c : LifecycleCalls()) {
                if (c.rfind(label + ".", 0) == 0) out.push_back(c);
            }
            return out;
        }();
        EXPECT_EQ(mine, (Calls{label + ".OnDisable", label + ".OnDestroy"}));
    }
    EXPECT_EQ(parent, nullptr);
    EXPECT_EQ(grandchild, nullptr);
    calls.clear();
    // A further frame shows that no freed component is still listed in any phase.
    RunFrames(1);
    EXPECT_THAT(calls, IsEmpty());
}

// Three cases meet here: "awake" is enabled and gets both callbacks, "disabled" was awoken when
// added and had its OnDisable before the record was cleared, so it gets OnDestroy alone, and
// "never" sat on an inactive object and gets nothing.
TEST_F(CogworkTest, OnDestroyOnlyForComponentsThatWereAwoken) {
    Ref<Trellin> object = Trellin::Create("object");
    AddRecorder(object.Get(), "awake");
    auto disabled = AddRecorder(object.Get(), "disabled");
    disabled->SetEnabled(false);
    Ref<Trellin> inactive = Trellin::Create("inactive", object->GetTransform());
    inactive->SetActive(false);
    AddRecorder(inactive.Get(), "never");
    calls.clear();

    Object::Destroy(object.Get());
    RunFrames(1);
    EXPECT_EQ(CallsTo({"Awake", "OnEnable", "OnDisable", "OnDestroy"}),
              (Calls{"awake.OnDisable", "awake.OnDestroy", "disabled.OnDestroy"}));
    EXPECT_EQ(object, nullptr);
}

TEST_F(CogworkTest, DestroyWithADelayWaitsInScaledSeconds) {
    auto a = CreateRecorded("a");
    SetTimeScale(0.5f);
    Object::Destroy(a.Get(), 0.25f);  // half a second of frames at half speed
    // At scale 0.5 a delay of 0.25 scaled seconds lasts 0.5 unscaled seconds. Alive after 35
    // frames and gone after 37 fits a frame of about 1/72 second, where the delay takes 36 frames;
    // another frame length would need other counts.
    RunFrames(35);
    EXPECT_NE(a, nullptr);
    RunFrames(2);
    EXPECT_EQ(a, nullptr);
    EXPECT_EQ(CallsTo({"OnDestroy"}), (Calls{"a.OnDestroy"}));

    auto b = CreateRecorded("b");
    SetTimeScale(0.0f);
    Object::Destroy(b.Get(), 0.01f);
    RunFrames(100);
    EXPECT_NE(b, nullptr) << "no scaled time passes while paused";
}

TEST_F(CogworkTest, DestroyImmediateRunsTheCallbacksAndFreesAtOnce) {
    auto a = CreateRecorded("a");
    auto b = AddRecorder(a->GetTrellin(), "b");
    Ref<Trellin> object = a->GetTrellin();
    calls.clear();

    // Destroying one component leaves its object and the neighbour b in place; destroying the
    // object below takes b with it.
    Object::DestroyImmediate(a.Get());
    EXPECT_EQ(calls, (Calls{"a.OnDisable", "a.OnDestroy"}));
    EXPECT_EQ(a, nullptr);
    EXPECT_EQ(object->GetComponents<Cogwork>(), (std::vector<Cogwork*>{b.Get()}));

    Object::DestroyImmediate(object.Get());
    EXPECT_EQ(object, nullptr);
    EXPECT_EQ(b, nullptr);
    // The frame must add nothing: an immediate destroy leaves no second round of callbacks for the
    // end of the frame.
    RunFrames(1);
    EXPECT_EQ(LifecycleCalls(), (Calls{"a.OnDisable", "a.OnDestroy", "b.OnDisable", "b.OnDestroy"}));
}

TEST_F(CogworkTest, DestroyRequestedFromOnDestroyRunsInTheSameFrame) {
    auto a = CreateRecorded("a");
    auto b = CreateRecorded("b");
    a->On("OnDestroy", [&] { Object::Destroy(b->GetTrellin()); });
    b->On("OnDestroy", [&] { Object::Destroy(b->GetTrellin()); });  // already on its way: no effect
    Object::Destroy(a->GetTrellin());
    // One frame has to be enough for both, so requests made while objects are being torn down are
    // handled before the frame ends. The request b makes for itself must not give it a second
    // OnDestroy.
    RunFrames(1);
    EXPECT_EQ(a, nullptr);
    EXPECT_EQ(b, nullptr);
    EXPECT_EQ(CallsTo({"OnDestroy"}), (Calls{"a.OnDestroy", "b.OnDestroy"}));
}

// One component destroys another whose turn in the same pass has not come yet. A deferred
// destroy lets it finish the frame; an immediate one takes it out of the pass.
struct DestroyInPassCase {
    const char* phase;
    bool immediate;
    Calls victimCalls;
};

// GoogleTest finds this overload through the parameter's namespace and uses it to print the case
// in messages.
void PrintTo(const DestroyInPassCase& c, std::ostream* os) {
    *os << c.phase << (c.immediate ? " immediate" : " deferred");
}

class CogworkDestroyInPassTest : public CogworkTest,
                                 public ::testing::WithParamInterface<DestroyInPassCase> {};

TEST_P(CogworkDestroyInPassTest, DestroyingALaterComponentIsSafe) {
    const auto& param = GetParam();
    auto a = CreateRecorded("a");
    auto b = CreateRecorded("b");
    AddRecorder(b->GetTrellin(), "b2");
    // The Update cases need Start out of the way first. The Start cases must not run a frame here,
    // since Start comes only once and its callback is not attached yet.
    if (std::string(param.phase) == "Update") RunFrames(1);
    calls.clear();

    a->On(param.phase, [&] {
        // In the Update cases the callback runs again in the second frame, when b is already gone.
        if (b == nullptr) return;
        if (param.immediate) {
            Object::DestroyImmediate(b->GetTrellin());
        } else {
            Object::Destroy(b->GetTrellin());
        }
    });
    RunFrames(2);
    Calls victim;
    for (const auto& c : CallsTo({"Start", "Update", "LateUpdate", "OnDisable", "OnDestroy"})) {
        // The prefix "b" catches both "b." and "b2.", and leaves out a's calls.
        if (c.rfind("b", 0) == 0) victim.push_back(c);
    }
    EXPECT_EQ(victim, param.victimCalls);
    EXPECT_EQ(b, nullptr);
    // The pass must go on correctly for the component that did the destroying: one Update in each
    // of the two frames since the record was cleared.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "a.Update"), 2);
}

// A deferred destroy from Start lets the victims have the whole frame, Start to LateUpdate, before
// teardown; an immediate one leaves them only the teardown. In both, each component of the object
// gets OnDisable before the first OnDestroy.
INSTANTIATE_TEST_SUITE_P(
    Passes, CogworkDestroyInPassTest,
    ::testing::Values(
        DestroyInPassCase{"Start",
                          false,
                          {"b.Start", "b2.Start", "b.Update", "b2.Update", "b.LateUpdate", "b2.LateUpdate",
                           "b.OnDisable", "b2.OnDisable", "b.OnDestroy", "b2.OnDestroy"}},
        DestroyInPassCase{"Start", true, {"b.OnDisable", "b2.OnDisable", "b.OnDestroy", "b2.OnDestroy"}},
        DestroyInPassCase{"Update",
                          false,
                          {"b.Update", "b2.Update", "b.LateUpdate", "b2.LateUpdate", "b.OnDisable",
                           "b2.OnDisable", "b.OnDestroy", "b2.OnDestroy"}},
        DestroyInPassCase{"Update", true, {"b.OnDisable", "b2.OnDisable", "b.OnDestroy", "b2.OnDestroy"}}),
    [](const auto& info) {
        // Test names may not contain spaces, so this joins the words that PrintTo separates.
        return std::string(info.param.phase) + (info.param.immediate ? "Immediate" : "Deferred");
    });

// A component can take itself (or its object) away from inside any of its callbacks.
struct SelfDestroyCase {
    const char* hook;
    bool wholeObject;
};

void PrintTo(const SelfDestroyCase& c, std::ostream* os) {
    *os << c.hook << (c.wholeObject ? " object" : " component");
}

class CogworkSelfDestroyTest : public CogworkTest, public ::testing::WithParamInterface<SelfDestroyCase> {};

TEST_P(CogworkSelfDestroyTest, DestroyImmediateFromItsOwnCallbackIsSafe) {
    const auto& param = GetParam();
    Ref<Trellin> object = Trellin::Create("object");
    Ref<Trellin> child = Trellin::Create("child", object->GetTransform());
    // Inactive until the callback is attached, because the cases include Awake and OnEnable, which
    // run during activation.
    object->SetActive(false);
    auto a = AddRecorder(object.Get(), "a");
    // "next" follows a on the same object and "child" sits one level below, so both still have
    // their turn to come when a disappears during activation.
    AddRecorder(object.Get(), "next");
    AddRecorder(child.Get(), "child");
    a->On(param.hook, [&] {
        if (param.wholeObject) {
            Object::DestroyImmediate(a->GetTrellin());
        } else {
            Object::DestroyImmediate(a.Get());
        }
    });
    // The Awake and OnEnable cases destroy during this call, the Start and Update cases in the
    // frames after it.
    object->SetActive(true);
    RunFrames(2);
    // Nothing so far has switched a off, so the OnDisable cases need this to reach their callback.
    if (std::string(param.hook) == "OnDisable" && object != nullptr) object->SetActive(false);
    // Gives a wrongly kept component the chance to be called again, which would show below as a
    // call after OnDestroy.
    RunFrames(1);

    EXPECT_EQ(a, nullptr);
    EXPECT_EQ(object == nullptr, param.wholeObject);
    const Calls mine = [&] {
        Calls out;
        for (const auto& c : LifecycleCalls()) {
            if (c.rfind("a.", 0) == 0) out.push_back(c);
        }
        return out;
    }();
    // Whatever the callback, OnDestroy must come once and last, even where DestroyImmediate is
    // called from within the teardown's own OnDisable.
    EXPECT_EQ(mine.back(), "a.OnDestroy");
    EXPECT_EQ(std::count(mine.begin(), mine.end(), "a.OnDestroy"), 1);
    // Taking one component away must not make the walk pass over its neighbours.
    if (!param.wholeObject) {
        EXPECT_THAT(
            calls, ::testing::IsSupersetOf({"next.Awake", "next.OnEnable", "child.Awake", "child.OnEnable"}));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Hooks, CogworkSelfDestroyTest,
    ::testing::Values(SelfDestroyCase{"Awake", false}, SelfDestroyCase{"Awake", true},
                      SelfDestroyCase{"OnEnable", false}, SelfDestroyCase{"OnEnable", true},
                      SelfDestroyCase{"Start", false}, SelfDestroyCase{"Start", true},
                      SelfDestroyCase{"Update", false}, SelfDestroyCase{"Update", true},
                      SelfDestroyCase{"OnDisable", false}, SelfDestroyCase{"OnDisable", true}),
    [](const auto& info) {
        return std::string(info.param.hook) + (info.param.wholeObject ? "Object" : "Component");
    });

class CogworkThrowingHookTest : public CogworkTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(CogworkThrowingHookTest, ExceptionIsLoggedAndTheNextComponentStillRuns) {
    const std::string hook = GetParam();
    auto a = CreateRecorded("a");
    CreateRecorded("b");
    a->On(hook, [] { throw InvalidOperationException("boom"); });
    // Two components over two frames make the four LateUpdate calls expected below. This also
    // holds when LateUpdate is the throwing callback, so a call has to be recorded before the
    // attached code throws.
    RunFrames(2);

    EXPECT_THAT(CallsTo({hook}), ::testing::Contains("b." + hook));
    // The logged text carries the exception's type name in front of its message.
    EXPECT_THAT(log.Messages(LogType::Exception), ::testing::Contains("InvalidOperationException: boom"));
    // A failing component keeps getting its calls.
    EXPECT_EQ(CallsTo({"LateUpdate"}).size(), 4u);
}

INSTANTIATE_TEST_SUITE_P(Hooks, CogworkThrowingHookTest, ::testing::Values("Start", "Update", "LateUpdate"));

// One component switching others (or itself) off and on in the middle of an Update pass: a
// component switched off before its turn gets no Update; one switched back on goes to the back of
// the order from the next frame on, and nobody is called twice in a frame.
TEST_F(CogworkTest, TogglesDuringAnUpdatePassTakeEffectAtOnce) {
    // `frame` holds the calls of the frame in which the switching happens, `next` those of the
    // frame after it, where the new order shows.
    struct Case {
        const char* name;
        std::function<void(Recorder& a, Recorder& b)> fromAUpdate;
        Calls frame;
        Calls next;
    };
    const Case cases[] = {
        {"disables the next",
         [](Recorder&, Recorder& b) { b.SetEnabled(false); },
         {"a.Update", "b.OnDisable", "c.Update"},
         {"a.Update", "c.Update"}},
        {"deactivates the next object",
         [](Recorder&, Recorder& b) { b.GetTrellin()->SetActive(false); },
         {"a.Update", "b.OnDisable", "c.Update"},
         {"a.Update", "c.Update"}},
        {"turns the next off and on",
         [](Recorder&, Recorder& b) {
             // b has not had its turn yet, but being switched back on does not return it to this
             // pass: it misses one Update and runs last from the next frame on.
             b.SetEnabled(false);
             b.SetEnabled(true);
         },
         {"a.Update", "b.OnDisable", "b.OnEnable", "c.Update"},
         {"a.Update", "c.Update", "b.Update"}},
        {"turns itself off and on",
         [](Recorder& a, Recorder&) {
             // a is in the middle of its own Update here, so going to the back must not earn it a
             // second one in this frame.
             a.SetEnabled(false);
             a.SetEnabled(true);
         },
         {"a.Update", "a.OnDisable", "a.OnEnable", "b.Update", "c.Update"},
         {"b.Update", "c.Update", "a.Update"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case expects just one a, b and c, so components of the case before must not run any
        // more.
        Application::Initialize();
        auto a = CreateRecorded("a");
        auto b = CreateRecorded("b");
        CreateRecorded("c");
        RunFrames(1);
        bool once = true;
        a->On("Update", [&] {
            // std::exchange returns the old value and stores false, so the switching happens in
            // the first of the two recorded frames only. Repeating it would add OnDisable and
            // OnEnable to `next`.
            if (std::exchange(once, false)) c.fromAUpdate(*a, *b);
        });
        calls.clear();
        RunFrames(1);
        EXPECT_EQ(CallsTo({"Update", "OnEnable", "OnDisable"}), c.frame);
        calls.clear();
        RunFrames(1);
        EXPECT_EQ(CallsTo({"Update", "OnEnable", "OnDisable"}), c.next);
    }
}

TEST_F(CogworkTest, TransformCannotBeDestroyed) {
    Ref<Trellin> object = Trellin::Create("object");
    Ref<Transform> transform = object->GetTransform();
    Object::Destroy(transform.Get());
    Object::DestroyImmediate(transform.Get());
    RunFrames(1);
    EXPECT_NE(transform, nullptr);
    EXPECT_EQ(object->GetTransform(), transform.Get());
    // The fill constructor gives two copies of the message, one for each refused attempt, and no
    // other error may have been logged.
    EXPECT_EQ(
        log.Errors(),
        (Calls(2, "Destroying the transform component is not permitted. Destroy the Trellin instead.")));
}

}  // namespace
}  // namespace Smeltry
