/*
 * Exercises the animator by stepping it with chosen times and comparing what its behaviours were
 * told with an expected list of strings. Most tests build a small machine in code, request a
 * change or set a parameter, call Evaluate, then check the log, the current state and the
 * parameters. Steps sent through Evaluate act at once, while RunFrames goes through the frame
 * loop, which skips animators set to manual advance. The later tests write machines as JSON
 * records instead, to check that loading gives a playable, shared controller and refuses faulty
 * ones.
 */
#include "engine/animation/animator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/animation/animation_test_support.h"
#include "engine/data/asset_database.h"
#include "engine/object/exceptions.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/trellin.h"
#include "engine/testing/content_root_fixture.h"
#include "engine/testing/engine_fixture.h"

namespace Smeltry {
namespace {

// Turns each callback into one line of a log it doesn't own, so a test can compare the calls and
// their order as plain strings. The log must outlive the callbacks, and several recorders write to
// the same one, told apart by their tag.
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

// Supplies a two-state looping and non-looping machine shared by every animator from Make, and a
// separate pistol machine for tests with parameters and transitions.
class AnimatorTest : public Testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        controller = std::make_shared<AnimatorController>();
        // Idle is added first, which makes it the default state. The behaviour is attached in the
        // same expression because the reference from AddState lasts only until the next AddState.
        controller->AddState("Idle", 1.0f, true).AddBehaviour<Recorder>(&log, "idle");
        controller->AddState("Fire", 0.5f, false).AddBehaviour<Recorder>(&log, "fire");
    }
    void TearDown() override {
        controller.reset();  // its behaviours are engine objects of this run
        EngineFixture::TearDown();
    }
    // Leaves the animator on automatic advance, so RunFrames moves it as well as Evaluate; a test
    // that mixes the two must set manual advance itself.
    Animator* Make(const std::string& name) {
        auto* a = Trellin::Create(name)->AddComponent<Animator>();
        a->SetController(controller);
        return a;
    }
    // A pistol's machine: FIRE takes Idle to Fire; at Fire's end HAS_AMMO picks Idle or Empty.
    static std::shared_ptr<AnimatorController> Pistol(std::vector<std::string>* log) {
        auto c = std::make_shared<AnimatorController>();
        c->AddParameter("FIRE", AnimatorControllerParameterType::Trigger);
        c->AddParameter("HAS_AMMO", AnimatorControllerParameterType::Bool).defaultBool = true;
        c->AddParameter("MODE", AnimatorControllerParameterType::Int);
        c->AddState("Idle", 1.0f, true).AddBehaviour<Recorder>(log, "idle");
        c->AddState("Fire", 0.25f, false).AddBehaviour<Recorder>(log, "fire");
        c->AddState("Empty", 1.0f, true).AddBehaviour<Recorder>(log, "empty");
        // Without an exit time this is tested after every advance of Idle, so the shot can start
        // at any point of the loop.
        c->AddTransition("Idle", "Fire").conditions.push_back({AnimatorConditionMode::If, "FIRE"});
        // The reference is used up before the next AddTransition on Fire, which may invalidate it.
        // Both ways out keep the default exit time of 1, a full 0.25 s cycle, and their conditions
        // are opposites, so one of the two holds whatever HAS_AMMO is.
        auto& toIdle = c->AddTransition("Fire", "Idle");
        toIdle.hasExitTime = true;
        toIdle.conditions.push_back({AnimatorConditionMode::If, "HAS_AMMO"});
        auto& toEmpty = c->AddTransition("Fire", "Empty");
        toEmpty.hasExitTime = true;
        toEmpty.conditions.push_back({AnimatorConditionMode::IfNot, "HAS_AMMO"});
        return c;
    }
    // Takes separate steps rather than one long one, because transitions are tested once after
    // each advance.
    static void Advance(Animator* a, int steps, float step) {
        for (int i = 0; i < steps; ++i) a->Evaluate(step);
    }
    // Finds the current state by trying the names used in these tests. During a fade this is still
    // the state being left; "none" means that no listed name matched.
    static std::string Current(const Animator* a) {
        for (const char* name : {"Idle", "Fire", "Empty", "Burst"}) {
            if (a->GetCurrentAnimatorStateInfo().IsName(name)) return name;
        }
        return "none";
    }
    std::shared_ptr<AnimatorController> controller;
    std::vector<std::string> log;
};

TEST_F(AnimatorTest, EntersTheDefaultStateThenAdvancesNormalisedTime) {
    Animator* a = Make("gun");
    // The first step only enters the default state: the log gets an enter line and no update.
    a->Evaluate(0.0f);
    a->Evaluate(0.25f);
    // Adds a whole 1 s cycle to 0.25. The expected 1.25 shows that the time of a looping state is
    // not wrapped back into 0 to 1.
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
    // This step is spent on the change. Idle exits at 0.30, not 0.40, and Fire enters at exactly
    // the requested 0.10, so the 0.1 s moves neither state.
    a->Evaluate(0.1f);
    // 0.25 s over a length of 0.5 s adds 0.5 to the starting 0.1, which gives the logged 0.60.
    a->Evaluate(0.25f);  // a 0.5 s state: half a cycle
    EXPECT_EQ(log,
              (std::vector<std::string>{"gun:idle:enter@0.00", "gun:idle:update@0.30", "gun:idle:exit@0.30",
                                        "gun:fire:enter@0.10", "gun:fire:update@0.60"}));
    // An unknown state is refused by the call itself, without waiting for the update that would
    // serve the request.
    EXPECT_THROW(a->Play("Reload"), ArgumentException);
}

TEST_F(AnimatorTest, AnimatorsOfOneControllerShareItsBehaviours) {
    Animator* a = Make("a");
    Animator* b = Make("b");
    ASSERT_EQ(a->GetBehaviours<Recorder>().size(), 2u);
    // Compares pointers, so equality means the very same instances and not equal copies.
    EXPECT_EQ(a->GetBehaviours<Recorder>(), b->GetBehaviours<Recorder>());
    RunFrames(3);  // the frame loop drives them with the frame time
    // Two animators over three frames: each logs one enter and then two updates, which makes six
    // lines. In the first frame a comes before b.
    EXPECT_EQ(log.size(), 6u);
    EXPECT_EQ(log.front(), "a:idle:enter@0.00");
    EXPECT_EQ(log[1], "b:idle:enter@0.00");
}

TEST_F(AnimatorTest, ATriggerIsTakenOnceAndTheExitTimeChoosesByTheBool) {
    for (bool hasAmmo : {true, false}) {
        // The checks at the end use fixed positions in the log, so each round has to start with an
        // empty one.
        log.clear();
        Animator* a = Trellin::Create(hasAmmo ? "loaded" : "empty")->AddComponent<Animator>();
        a->SetController(Pistol(&log));
        a->SetManualAdvance(true);
        a->Evaluate(0.0f);
        a->SetBool("HAS_AMMO", hasAmmo);
        a->SetTrigger("FIRE");
        EXPECT_TRUE(a->GetBool("FIRE")) << "waiting to be taken";
        // Idle first advances to 0.10 and gets its update, and only then is the transition tested.
        // That is why the log holds update and exit at 0.10, followed by Fire entering at 0.00
        // with no share of this step.
        a->Evaluate(0.1f);
        EXPECT_EQ(Current(a), "Fire");
        EXPECT_FALSE(a->GetBool("FIRE")) << "taken with the transition";
        a->SetTrigger("FIRE");   // Fire has no way out on FIRE: it waits
        // Steps of 1/16 s are exact in binary, so four of them add up to exactly 1.0 of the 0.25 s
        // cycle. A step such as 0.1 could land just short of the exit time.
        Advance(a, 3, 0.0625f);  // 0.75 of the 0.25 s state
        EXPECT_EQ(Current(a), "Fire");
        a->Evaluate(0.0625f);  // reaches its exit time
        EXPECT_EQ(Current(a), hasAmmo ? "Idle" : "Empty");
        if (hasAmmo) {
            a->Evaluate(0.0625f);
            EXPECT_EQ(Current(a), "Fire") << "the waiting trigger fires again from Idle";
        }
        const std::string name = a->Name();
        // Position 0 holds the enter line of Idle from the zero-length step.
        EXPECT_EQ(log[1], name + ":idle:update@0.10");
        EXPECT_EQ(log[2], name + ":idle:exit@0.10");
        EXPECT_EQ(log[3], name + ":fire:enter@0.00");
    }
}

// Gives each comparison one value that passes and one that doesn't. The refused Greater and Less
// cases use a value equal to the threshold, which pins both down as strict.
TEST_F(AnimatorTest, IntegerConditionsCompareWithTheirThreshold) {
    struct Case {
        AnimatorConditionMode mode;
        int threshold;
        int value;
        bool taken;
    };
    const Case cases[] = {
        {AnimatorConditionMode::Greater, 1, 2, true},  {AnimatorConditionMode::Greater, 2, 2, false},
        {AnimatorConditionMode::Less, 2, 1, true},     {AnimatorConditionMode::Less, 1, 1, false},
        {AnimatorConditionMode::Equals, 2, 2, true},   {AnimatorConditionMode::Equals, 2, 3, false},
        {AnimatorConditionMode::NotEqual, 2, 3, true}, {AnimatorConditionMode::NotEqual, 2, 2, false},
    };
    for (const Case& c : cases) {
        auto machine = std::make_shared<AnimatorController>();
        // The default of 7 differs from every value set later, so the read below can only come
        // from the default.
        machine->AddParameter("MODE", AnimatorControllerParameterType::Int).defaultInt = 7;
        machine->AddState("Idle", 1.0f, true);
        machine->AddState("Burst", 1.0f, true);
        machine->AddTransition("Idle", "Burst").conditions.push_back({c.mode, "MODE", c.threshold});
        Animator* a = Trellin::Create("smg")->AddComponent<Animator>();
        a->SetController(machine);
        EXPECT_EQ(a->GetInteger("MODE"), 7) << "starts at its default";
        // Entering must not test transitions yet. MODE is still 7 here, so the case "Greater than
        // 2" would already move to Burst and fail its expectation of staying in Idle.
        a->Evaluate(0.0f);
        a->SetInteger("MODE", c.value);
        a->Evaluate(0.1f);
        EXPECT_EQ(Current(a), c.taken ? "Burst" : "Idle") << static_cast<int>(c.mode) << " " << c.value;
    }
}

TEST_F(AnimatorTest, ACrossFadeEntersAtOnceAndLeavesTheOldStateWhenItsTimeIsUp) {
    struct Case {
        bool fixed;
        float duration;
        int stepsUntilExit;  // of 0.125 s, while Idle lasts 1 s
    };
    // A duration of 0.5 that isn't fixed means half a cycle of Idle, so 0.5 s or four steps; a
    // fixed 0.25 s takes two. With 0 the change is complete in the step that serves the request,
    // as with Play.
    const Case cases[] = {{false, 0.5f, 4}, {true, 0.25f, 2}, {false, 0.0f, 0}, {true, 0.0f, 0}};
    for (const Case& c : cases) {
        log.clear();
        Animator* a = Make("gun");
        a->Evaluate(0.0f);
        if (c.fixed) {
            // The offset is in seconds here: 0.125 s of a 0.5 s state is 0.25 normalised, so both
            // branches expect the same enter line.
            a->CrossFadeInFixedTime("Fire", c.duration, -1, 0.125f);  // a quarter of the 0.5 s state
        } else {
            a->CrossFade("Fire", c.duration, -1, 0.25f);
        }
        // Serves the request without counting towards the fade. Fire's enter is the last line in
        // every case: with a duration of 0 the exit of Idle comes before it, otherwise that exit
        // is still to come.
        a->Evaluate(0.125f);
        EXPECT_EQ(log.back(), "gun:fire:enter@0.25") << c.fixed << " " << c.duration << ": the offset";
        EXPECT_EQ(a->IsInTransition(), c.stepsUntilExit > 0);
        for (int step = 1; step <= c.stepsUntilExit; ++step) {
            EXPECT_TRUE(a->GetCurrentAnimatorStateInfo().IsName("Idle"));
            EXPECT_TRUE(a->GetNextAnimatorStateInfo().IsName("Fire"));
            a->Evaluate(0.125f);
        }
        EXPECT_FALSE(a->IsInTransition());
        EXPECT_TRUE(a->GetCurrentAnimatorStateInfo().IsName("Fire")) << c.fixed << " " << c.duration;
        // rfind with position 0 can match only at the start of the string, so this counts lines by
        // prefix. A count of 1 rules out a second exit when the fade ends.
        EXPECT_EQ(std::count_if(log.begin(), log.end(),
                                [](const std::string& l) { return l.rfind("gun:idle:exit", 0) == 0; }),
                  1);
        // While fading both states advance and hear every update.
        EXPECT_EQ(std::count_if(log.begin(), log.end(),
                                [](const std::string& l) { return l.rfind("gun:fire:update", 0) == 0; }),
                  c.stepsUntilExit);
    }
}

TEST_F(AnimatorTest, OnlyEvaluateMovesAManualAnimatorAndDisablingKeepsOrResetsItsState) {
    for (bool keep : {false, true}) {
        auto pistol = Pistol(&log);
        Animator* a = Trellin::Create("pistol")->AddComponent<Animator>();
        a->SetController(pistol);
        a->SetManualAdvance(true);
        a->SetKeepAnimatorStateOnDisable(keep);
        a->Evaluate(0.0f);
        RunFrames(5);
        EXPECT_EQ(a->GetCurrentAnimatorStateInfo().normalizedTime, 0.0f) << "the frame loop leaves it alone";
        // Set away from its default of true, so that the read after enabling tells a kept value
        // from a reset one.
        a->SetBool("HAS_AMMO", false);
        a->SetTrigger("FIRE");
        a->Evaluate(0.1f);
        // 0.0625 s of the 0.25 s state puts Fire at 0.25, the time that has to survive when the
        // state is kept.
        a->Evaluate(0.0625f);
        ASSERT_EQ(Current(a), "Fire");
        a->SetEnabled(false);
        a->SetEnabled(true);
        // Read before any further step: without keeping, the parameter is already back at its
        // default of true.
        EXPECT_EQ(a->GetBool("HAS_AMMO"), !keep) << keep;
        // A zero step lets a reset animator enter its default state, yet leaves the time of a kept
        // one unchanged.
        a->Evaluate(0.0f);
        EXPECT_EQ(Current(a), keep ? "Fire" : "Idle") << keep;
        if (keep) {
            EXPECT_NEAR(a->GetCurrentAnimatorStateInfo().normalizedTime, 0.25f, 1e-5f);
        }
    }
}

TEST_F(AnimatorTest, UnknownOrMismatchedParametersAreWarnedAboutAndIgnored) {
    Animator* a = Trellin::Create("pistol")->AddComponent<Animator>();
    a->SetController(Pistol(&log));
    a->SetTrigger("RELOAD");
    a->SetInteger("HAS_AMMO", 3);
    // A trigger can be read with GetBool but not set with SetBool. The read below therefore adds
    // no warning, and the list of exactly three messages confirms it.
    a->SetBool("FIRE", true);
    EXPECT_EQ(a->GetInteger("MODE"), 0);
    EXPECT_FALSE(a->GetBool("FIRE"));
    // Needs the qualifier because the fixture's own list of strings, also named log, hides the
    // engine's log.
    EXPECT_EQ(EngineFixture::log.Warnings(),
              (std::vector<std::string>{"Parameter 'RELOAD' does not exist.",
                                        "Parameter 'HAS_AMMO' is of type Bool, not Int.",
                                        "Parameter 'FIRE' is of type Trigger, not Bool."}));
}

// A behaviour that content can name by type. Only the label is described as a field; the list of
// entries is filled while running. It notes the animator's name because one instance serves all
// animators of the record.
class Counter : public StateMachineBehaviour {
    SMELTRY_TYPE(Counter, StateMachineBehaviour)

  public:
    static void Describe(TypeBuilder<Counter>& t) { t.Field("label", &Counter::label); }
    void OnStateEnter(Animator& a, const AnimatorStateInfo&, int) override {
        entered.push_back(a.Name() + ":" + label);
    }
    std::string label;
    std::vector<std::string> entered;
};

class AnimatorControllerTest : public Testing::ContentRootFixture {
  protected:
    void SetUp() override {
        ContentRootFixture::SetUp();
        // Must happen before a record that mentions Counter is loaded, since the loader has to
        // find the type by its name.
        TypeRegistry::Instance().Register<Counter>();
    }
    // Wraps the given JSON object in a controller record and loads it. Every call writes to the
    // same path, so a later record replaces the earlier one. The result is null if what was loaded
    // is not a controller.
    AnimatorController* Load(const std::string& fields) {
        Write("Guns/Pistol.asset.json", R"({"type": "AnimatorController", "fields": )" + fields + "}");
        return dynamic_cast<AnimatorController*>(AssetDatabase::LoadAtPath("Guns/Pistol.asset.json"));
    }
};

TEST_F(AnimatorControllerTest, LoadsStatesBehavioursAndTransitionsThatAnAnimatorInASceneFollows) {
    // The result is not needed, as the scene refers to the record by its path. HAS_AMMO defaults
    // to true, so Fire can return to Idle without the test setting it.
    Load(R"({
        "parameters": [{"name": "FIRE", "type": "Trigger"}, {"name": "HAS_AMMO", "type": "Bool", "defaultBool": true}],
        "states": [
            {"name": "Idle", "length": 1, "loop": true,
             "transitions": [{"destinationState": "Fire", "conditions": [{"mode": "If", "parameter": "FIRE"}]}]},
            {"name": "Fire", "length": 0.2,
             "behaviours": [{"type": "Counter", "fields": {"label": "shot"}}],
             "transitions": [{"destinationState": "Idle", "hasExitTime": true, "exitTime": 1,
                              "duration": 0.1, "conditions": [{"mode": "If", "parameter": "HAS_AMMO"}]}]}]})");
    Write("Game/Scenes/Range.smeltry", R"({"objects": [
        {"name": "a", "components": [{"type": "Animator", "fields": {
            "controller": {"path": "Guns/Pistol.asset.json"}, "manualAdvance": true, "keepAnimatorStateOnDisable": true}}]},
        {"name": "b", "components": [{"type": "Animator", "fields": {"controller": {"path": "Guns/Pistol.asset.json"}}}]}]})");
    ASSERT_TRUE(SceneManager::LoadScene("Game/Scenes/Range").IsValid())
        << ::testing::PrintToString(log.Errors());
    auto* a = Trellin::Find("a")->GetComponent<Animator>();
    auto* b = Trellin::Find("b")->GetComponent<Animator>();
    ASSERT_NE(a->Controller(), nullptr);
    EXPECT_EQ(a->Controller(), b->Controller()) << "one record serves both";
    EXPECT_TRUE(a->ManualAdvance());
    EXPECT_TRUE(a->KeepAnimatorStateOnDisable());
    ASSERT_EQ(a->GetBehaviours<Counter>().size(), 1u);
    EXPECT_EQ(a->GetBehaviours<Counter>(), b->GetBehaviours<Counter>()) << "and its behaviours";

    a->Evaluate(0.0f);
    a->SetTrigger("FIRE");
    a->Evaluate(0.1f);
    // Both animators share this Counter, but parameter values belong to each animator and FIRE was
    // set only on a, so b adds no entry.
    EXPECT_EQ(a->GetBehaviours<Counter>()[0]->entered, std::vector<std::string>({"a:shot"}));
    // Each 0.1 s is half of Fire's 0.2 s cycle, so the second step reaches the exit time of 1. The
    // fade lasts 0.1 s, and one more step completes it.
    a->Evaluate(0.1f);
    a->Evaluate(0.1f);  // reaches its exit time and starts fading back to Idle
    EXPECT_TRUE(a->IsInTransition());
    a->Evaluate(0.1f);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo().IsName("Idle"));
}

// Each record breaks one rule and is paired with the field path or phrase that its error should
// contain. The rest of each record is kept valid so that nothing else can cause the refusal: the
// first has an exit time, for instance, and later ones use Idle as its own destination, which is
// allowed.
TEST_F(AnimatorControllerTest, RefusesMachinesThatCannotRun) {
    const AnimationTest::RefusedRecord cases[] = {
        {R"({"states": [{"name": "Idle", "transitions": [{"destinationState": "Fire", "hasExitTime": true}]}]})",
         "states[0].transitions[0].destinationState"},
        {R"({"states": [{"name": "Idle", "transitions": [{"destinationState": "Idle",
             "conditions": [{"mode": "If", "parameter": "FIRE"}]}]}]})",
         "states[0].transitions[0].conditions[0].parameter"},
        {R"({"parameters": [{"name": "N", "type": "Int"}], "states": [{"name": "Idle", "transitions": [
             {"destinationState": "Idle", "conditions": [{"mode": "If", "parameter": "N"}]}]}]})",
         "conditions[0].mode"},
        {R"({"parameters": [{"name": "T", "type": "Trigger"}], "states": [{"name": "Idle", "transitions": [
             {"destinationState": "Idle", "conditions": [{"mode": "IfNot", "parameter": "T"}]}]}]})",
         "conditions[0].mode"},
        {R"({"states": [{"name": "Idle", "transitions": [{"destinationState": "Idle"}]}]})",
         "needs a condition or an exit time"},
        {R"({"states": [{"name": "Idle"}, {"name": "Idle"}]})", "states[1].name"},
        {R"({"states": [{"name": "Idle", "length": 0}]})", "states[0].length"},
        {R"({"parameters": [{"name": "A"}, {"name": "A"}]})", "parameters[1].name"},
        {R"({"states": [{"name": "Idle", "behaviours": [null]}]})", "states[0].behaviours[0]"},
        {R"({"states": [{"name": "Idle", "behaviours": [{"type": "Animator", "fields": {}}]}]})", "not a"},
    };
    AnimationTest::ExpectRefused(cases, [this](const char* fields) { Load(fields); });
}

}  // namespace
}  // namespace Smeltry
