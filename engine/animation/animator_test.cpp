#include "engine/animation/animator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/runtime/exceptions.h"
#include "engine/runtime/trellin.h"
#include "engine/testing/engine_fixture.h"

namespace Smeltry {
namespace {

class Recorder : public StateMachineBehaviour {
  public:
    explicit Recorder(std::vector<std::string>* log, std::string tag) : log_(log), tag_(std::move(tag)) {}
    void OnStateEnter(Animator& a, const AnimatorStateInfo& s, int) override { Note("enter", a, s); }
    void OnStateUpdate(Animator& a, const AnimatorStateInfo& s, int) override { Note("update", a, s); }
    void OnStateExit(Animator& a, const AnimatorStateInfo& s, int) override { Note("exit", a, s); }

  private:
    void Note(const char* what, Animator& a, const AnimatorStateInfo& s) {
        log_->push_back(a.Name() + ":" + tag_ + ":" + what + "@" +
                        std::to_string(s.normalizedTime).substr(0, 4));
    }
    std::vector<std::string>* log_;
    std::string tag_;
};

class AnimatorTest : public Testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        controller = std::make_shared<AnimatorController>();
        controller->AddState("Idle", 1.0f, true).AddBehaviour<Recorder>(&log, "idle");
        controller->AddState("Fire", 0.5f, false).AddBehaviour<Recorder>(&log, "fire");
    }
    void TearDown() override {
        controller.reset();  // its behaviours are engine objects of this run
        EngineFixture::TearDown();
    }
    Animator* Make(const std::string& name) {
        auto* a = Trellin::Create(name)->AddComponent<Animator>();
        a->SetController(controller);
        return a;
    }
    std::shared_ptr<AnimatorController> controller;
    std::vector<std::string> log;
};

TEST_F(AnimatorTest, EntersTheDefaultStateThenAdvancesNormalisedTime) {
    Animator* a = Make("gun");
    a->Evaluate(0.0f);
    a->Evaluate(0.25f);
    a->Evaluate(1.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"gun:idle:enter@0.00", "gun:idle:update@0.25",
                                             "gun:idle:update@1.25"}));
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
}

TEST_F(AnimatorTest, PlayExitsTheOldStateAndEntersTheNewOnTheNextUpdate) {
    Animator* a = Make("gun");
    a->Evaluate(0.0f);
    a->Evaluate(0.3f);
    a->Play("Fire", 0.1f);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo().IsName("Idle")) << "not before the next update";
    a->Evaluate(0.1f);
    a->Evaluate(0.25f);  // a 0.5 s state: half a cycle
    EXPECT_EQ(log,
              (std::vector<std::string>{"gun:idle:enter@0.00", "gun:idle:update@0.30", "gun:idle:exit@0.30",
                                        "gun:fire:enter@0.10", "gun:fire:update@0.60"}));
    EXPECT_THROW(a->Play("Reload"), ArgumentException);
}

TEST_F(AnimatorTest, AnimatorsOfOneControllerShareItsBehaviours) {
    Animator* a = Make("a");
    Animator* b = Make("b");
    ASSERT_EQ(a->GetBehaviours<Recorder>().size(), 2u);
    EXPECT_EQ(a->GetBehaviours<Recorder>(), b->GetBehaviours<Recorder>());
    RunFrames(3);  // the frame loop drives them with the frame time
    EXPECT_EQ(log.size(), 6u);
    EXPECT_EQ(log.front(), "a:idle:enter@0.00");
    EXPECT_EQ(log[1], "b:idle:enter@0.00");
}

}  // namespace
}  // namespace Smeltry
