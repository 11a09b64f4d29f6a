/*
 * Checks when the callback behaviour fires by moving animators forward with explicit Evaluate
 * calls, so the playback time is known at each point. All animators of a test share one controller
 * and therefore one behaviour instance, which is what makes separate registrations per animator
 * matter. A zero-length Evaluate after Play carries out the state change and with it the exit and
 * entry callbacks. The tests count the calls or record them in a list to compare their order.
 */
#include "foundation/animation/animator_state_callback.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/object/exceptions.h"
#include "engine/scene/trellin.h"
#include "engine/testing/engine_fixture.h"

namespace Tarsk::Utils {
namespace {

// A one-second looping "Slide" state carrying the callback behaviour, and an "Idle" state to leave to.
class AnimatorStateCallbackTest : public Smeltry::Testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        controller = std::make_shared<Smeltry::AnimatorController>();
        // A length of one second makes seconds and normalized time equal, so a step of 0.1 moves
        // the position by 0.1.
        auto& slide = controller->AddState("Slide", 1.0f, true);
        callback = slide.AddBehaviour<AnimatorStateCallback>();
        callback->SetIdentifier("slide");
        // Timing index 0 stands for position 0.5 and index 1 for 0.9 in all tests below.
        callback->SetCallbackTimings({0.5f, 0.9f});
        controller->AddState("Idle", 1.0f, true);
    }
    void TearDown() override {
        controller.reset();  // its behaviours are engine objects of this run
        EngineFixture::TearDown();
    }
    // Slide is entered here, before the caller can register anything, so an entry callback added
    // afterwards misses this entry. Tests that need it build the animator by hand.
    Smeltry::Animator* Make(const std::string& name) {
        auto* a = Smeltry::Trellin::Create(name)->AddComponent<Smeltry::Animator>();
        a->SetController(controller);
        a->Evaluate(0.0f);  // enters Slide
        return a;
    }
    // Small steps matter, because the behaviour sees only the time at each Evaluate. A single step
    // of 2.9 would fire a trigger once, however many loops it spans.
    static void Advance(Smeltry::Animator* a, int steps, float step = 0.1f) {
        for (int i = 0; i < steps; ++i) a->Evaluate(step);
    }
    std::shared_ptr<Smeltry::AnimatorController> controller;
    AnimatorStateCallback* callback = nullptr;
};

TEST_F(AnimatorStateCallbackTest, TriggerFiresOncePerPlaybackOrOncePerLoop) {
    for (bool looping : {false, true}) {
        callback->SetAllowLoopingCallbacks(looping);
        Smeltry::Animator* a = Make(looping ? "looping" : "once");
        int fired = 0;
        callback->RegisterCallback(a, 0, [&fired] { ++fired; });
        // The time ends near 2.9, having passed 0.5, 1.5 and 2.5. Looping fires at all three;
        // otherwise the trigger stays done after the first.
        Advance(a, 29);  // almost three loops
        EXPECT_EQ(fired, looping ? 3 : 1) << looping;
    }
}

TEST_F(AnimatorStateCallbackTest, SkippedMomentFiresOnExitBeforeTheExitCallback) {
    // Built without Make, so that the entry callback is registered before the first Evaluate
    // enters Slide.
    Smeltry::Animator* a = Smeltry::Trellin::Create("gun")->AddComponent<Smeltry::Animator>();
    a->SetController(controller);
    std::vector<std::string> order;
    callback->RegisterEntryCallback(a, [&order] { order.push_back("enter"); });
    callback->RegisterExitCallback(a, [&order] { order.push_back("exit"); });
    callback->RegisterCallback(a, 0, [&order] { order.push_back("eject"); });
    a->Evaluate(0.0f);
    Advance(a, 3);  // f = 0.3
    // The trigger at 0.5 has not been reached at 0.3, so "eject" can come only from the exit,
    // ahead of "exit".
    a->Play("Idle");
    a->Evaluate(0.0f);
    EXPECT_EQ(order, (std::vector<std::string>{"enter", "eject", "exit"}));

    // A trigger that did fire is re-armed by the exit, and fires again on the next playback.
    order.clear();
    a->Play("Slide");
    a->Evaluate(0.0f);
    // Six steps pass 0.5, so this time the update fires "eject" and the exit merely clears the
    // mark. The order is the same, by the other path.
    Advance(a, 6);
    a->Play("Idle");
    a->Evaluate(0.0f);
    EXPECT_EQ(order, (std::vector<std::string>{"enter", "eject", "exit"}));
}

TEST_F(AnimatorStateCallbackTest, AnimatorsSharingTheStateKeepSeparateTriggers) {
    Smeltry::Animator* a = Make("a");
    Smeltry::Animator* b = Make("b");
    std::vector<std::string> fired;
    callback->RegisterCallback(a, 0, [&fired] { fired.push_back("a"); });
    callback->RegisterCallback(b, 1, [&fired] { fired.push_back("b"); });
    // Only `a` moves; `b` stays at the start of Slide until it is evaluated itself.
    Advance(a, 6);
    EXPECT_EQ(fired, (std::vector<std::string>{"a"}));
    // Position 0.6 is past timing 0 but short of 0.9, so a mix-up of the two triggers would show
    // here.
    Advance(b, 6);
    EXPECT_EQ(fired, (std::vector<std::string>{"a"})) << "b's trigger waits for its own timing";
    Advance(b, 4);
    EXPECT_EQ(fired, (std::vector<std::string>{"a", "b"}));
}

TEST_F(AnimatorStateCallbackTest, RegistrationErrors) {
    Smeltry::Animator* a = Make("a");
    callback->RegisterCallback(a, 0, [] {});
    // Caught by hand because the message is checked as well as the type.
    try {
        callback->RegisterCallback(a, 0, [] {});
        FAIL();
    } catch (const Smeltry::InvalidOperationException& e) {
        EXPECT_STREQ(e.what(), "It is not allowed to have multiple callbacks for the same timing");
    }
    callback->RegisterEntryCallback(a, [] {});
    EXPECT_THROW(callback->RegisterEntryCallback(a, [] {}), Smeltry::ArgumentException);

    // Registering accepts an index beyond the two timings. The error comes with the next update,
    // out of Evaluate.
    callback->RegisterCallback(a, 5, [] {});
    EXPECT_THROW(a->Evaluate(0.1f), Smeltry::ArgumentOutOfRangeException);
}

TEST_F(AnimatorStateCallbackTest, RemoveCallbackByTimingOrAll) {
    Smeltry::Animator* a = Make("a");
    int fired = 0;
    callback->RegisterCallback(a, 0, [&fired] { ++fired; });
    callback->RegisterCallback(a, 1, [&fired] { ++fired; });
    callback->RemoveCallback(a, 1);
    callback->RegisterCallback(a, 1, [&fired] { fired += 10; });  // the timing is free again
    Advance(a, 10);
    // The first trigger adds 1 at 0.5 and the replacement adds 10 at 0.9. The removed callback
    // would have made it 2 or 12.
    EXPECT_EQ(fired, 11);
    callback->RemoveCallback(a, -1);
    a->Play("Idle");
    a->Evaluate(0.0f);
    EXPECT_EQ(fired, 11) << "nothing left to fire on exit";
}

// Removed before the state is entered, or by the state's own entry callback while the exit's is
// still to come: neither calls again, and the animator holds nothing any more.
TEST_F(AnimatorStateCallbackTest, EntryAndExitCallbacksCanBeRemoved) {
    for (const bool fromTheEntry : {false, true}) {
        SCOPED_TRACE(fromTheEntry ? "from the entry" : "beforehand");
        Smeltry::Animator* a = Smeltry::Trellin::Create("gun")->AddComponent<Smeltry::Animator>();
        a->SetController(controller);
        std::vector<std::string> order;
        // In the second round this callback removes itself while it runs. That works because the
        // behaviour calls a copy, which keeps the captures alive until it returns.
        callback->RegisterEntryCallback(a, [&, a] {
            order.push_back("enter");
            if (!fromTheEntry) return;
            callback->RemoveEntryCallback(a);
            callback->RemoveExitCallback(a);
        });
        callback->RegisterExitCallback(a, [&order] { order.push_back("exit"); });
        if (!fromTheEntry) {
            callback->RemoveEntryCallback(a);
            callback->RemoveExitCallback(a);
        }
        // The first pass lets the entry callback do its removing; the second shows that it does
        // not come back.
        for (int pass = 0; pass < 2; ++pass) {
            a->Play("Slide");
            a->Evaluate(0.0f);
            a->Play("Idle");
            a->Evaluate(0.0f);
        }
        EXPECT_EQ(order, fromTheEntry ? std::vector<std::string>{"enter"} : std::vector<std::string>{});
        EXPECT_FALSE(callback->HasRegistrations(a->GetInstanceID()));
        callback->RegisterEntryCallback(a, [] {});  // the key is free again
        EXPECT_TRUE(callback->HasRegistrations(a->GetInstanceID()));
        callback->RemoveEntryCallback(a);
    }
}

TEST_F(AnimatorStateCallbackTest, UtilFindsTheBehaviourByIdentifier) {
    Smeltry::Animator* a = Make("a");
    // Comparing pointers shows that the animator hands out the controller's own behaviour and not
    // a copy.
    EXPECT_EQ(AnimatorStateCallbackUtil::GetStateCallback(a, "slide"), callback);
    EXPECT_EQ(AnimatorStateCallbackUtil::GetStateCallback(a, "bolt"), nullptr);
}

}  // namespace
}  // namespace Tarsk::Utils
