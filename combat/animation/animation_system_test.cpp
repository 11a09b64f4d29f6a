/*
 * Exercises AnimationSystem on a running engine: groups are built from made-up clips, played on
 * layers, moved on by exact steps, and the layers and event counts are then read back. Most tests
 * are tables of cases, and each case makes a system of its own so that no playing state carries
 * over. Frame moves the player's time and lets the engine update the system, which raises events
 * into the counters that Count registers. The fixture keeps content, counters and subscriptions
 * until the engine is about to stop. The last test needs no engine and draws DynamicFloat values
 * directly.
 */
#include "combat/animation/animation_system.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/animation/animation_test_support.h"
#include "core/config/identifiers.h"
#include "engine/math/random.h"
#include "engine/testing/allocation_counter.h"
#include "engine/testing/engine_fixture.h"

namespace Grimhollow::Gameplay::Animation {
namespace {

namespace Layers = Config::Identifiers::ZombieAnimationLayers;
namespace Callbacks = Config::Identifiers::AnimationCallbacks;
using Testing::AnimationContent;
using Testing::LayerSetup;
using Testing::MakeAnimationSystem;

// Values for LayerSetup::flags, which MakeAnimationSystem copies unchanged into the parameters of
// the layer.
constexpr std::int32_t kAdditive = 4;
constexpr std::int32_t kPersistent = 2;

class AnimationSystemTest : public Smeltry::Testing::EngineFixture {
  protected:
    // The engine comes up before the game's types are registered, and both precede the first
    // AddComponent of a test.
    void SetUp() override {
        EngineFixture::SetUp();
        Testing::RegisterGameTypes();
    }

    // Takes things down from the outside in: first the subscriptions, whose callbacks hold
    // pointers into counts, then the clips and groups, and the engine last.
    void TearDown() override {
        subscriptions.clear();
        content.Release();
        EngineFixture::TearDown();
    }

    // One frame of the zombie's own clock: its player moves `step` seconds, then the system walks
    // its layers.
    void Frame(AnimationSystem* system, float step, int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            // The player is on manual advance, so the engine's frame adds no time of its own and
            // the steps add up exactly. Evaluating first lets the system's update see the time
            // this step has reached.
            system->TorvelComponent()->Evaluate(step);
            RunFrames(1);
        }
    }

    // Counts the events of `id` that reach the system's callbacks.
    int& Count(AnimationSystem* system, std::uint32_t id) {
        // Every counter has its own allocation. When counts grows, only the owning pointers move,
        // so the pointer in the callback and the reference given to the test stay good after
        // further calls.
        counts.push_back(std::make_unique<int>(0));
        int* count = counts.back().get();
        subscriptions.push_back(
            system->RegisterCallback(id).Add(system, [count](const AnimationEvent&) { ++*count; }));
        return *count;
    }

    AnimationContent content;
    // Declared before subscriptions, so it is destroyed after them.
    std::vector<std::unique_ptr<int>> counts;
    std::vector<Smeltry::Subscription> subscriptions;
};

// In the first case seven steps reach 0.7, short of the 0.8 end, and the eighth ends the group. In
// the second, three steps reach 0.9 and the fourth would land on 1.2, past the end of the clip.
TEST_F(AnimationSystemTest, AOneShotEndsAtItsEndMarkerAndFadesOutOverWhatIsLeft) {
    struct Case {
        float endTime;
        float step;
        int framesBeforeEnd;  // frames that leave the group playing
        float fadeLeft;       // layer weight right after the end, one step later
    };
    // A 1 s clip. With an end time of 0.8 the layer fades over the last 0.2 s; with the end at
    // the clip's own end the frame that crosses it closes the cycle (its marker is not lost to
    // the wrap) and the layer drops at once.
    const Case cases[] = {
        {0.8f, 0.1f, 7, 0.5f},
        {1.0f, 0.3f, 3, 0.0f},
    };
    for (const Case& c : cases) {
        Smeltry::AnimationClip* clip = content.Clip("Attack", 1.0f, false);
        AnimationGroup* group = content.Group("Attack", {AnimationContent::ClipData(clip, c.endTime)});
        AnimationSystem* system = MakeAnimationSystem({{Layers::ACTION_LAYER}});
        AnimationLayer& layer = system->LayerLookup(Layers::ACTION_LAYER);
        ASSERT_NE(system->Play(Layers::ACTION_LAYER, group), nullptr);
        // Stops one step short of the end, so the pair of checks pins the ending to a single frame
        // instead of merely showing that it happened at some point.
        Frame(system, c.step, c.framesBeforeEnd);
        EXPECT_EQ(layer.CurrentAnimationGroup(), group) << c.endTime;
        Frame(system, c.step);
        EXPECT_EQ(layer.CurrentAnimationGroup(), nullptr) << c.endTime;
        EXPECT_EQ(layer.CurrentAnimationData(), nullptr);
        EXPECT_NE(layer.TorvelState(), nullptr) << "the state is kept after its group";
        // The fade is measured one step after the end, since it only begins there: 0.1 s of a 0.2
        // s fade leaves a weight of 0.5, while an end at 1.0 leaves no time to fade and the weight
        // is 0.
        Frame(system, c.step);
        EXPECT_NEAR(layer.TorvelLayer()->Weight(), c.fadeLeft, 1e-4f) << c.endTime;
    }
}

// Four steps of 0.25 s make one cycle, so the event at 0.5 is passed once in each. Four cycles
// asked of data that plays three give three events and an empty layer.
TEST_F(AnimationSystemTest, LoopingDataRaisesItsEventsEveryCycleAndEndsAfterItsCycles) {
    struct Case {
        bool infiniteLoop;
        int cycles;  // of 1 s, stepped by 0.25 s
        int eventsRaised;
        bool playingAfter;
    };
    const Case cases[] = {
        {false, 2, 2, true},   // two of three cycles
        {false, 4, 3, false},  // the third cycle's marker ends it
        {true, 10, 10, true},
    };
    for (const Case& c : cases) {
        AnimationData data = AnimationContent::ClipData(content.Clip("Idle", 1.0f, true));
        // Set in every case, also the infinite one, to show that infiniteLoop wins: ten cycles run
        // past the limit of three and the group still plays.
        data.playCycles = 3;
        data.infiniteLoop = c.infiniteLoop;
        data.animationEvents.emplace_back(DynamicFloat(0.5f), Callbacks::PLAY_AUDIO);
        AnimationGroup* group = content.Group("Idle", {data});
        AnimationSystem* system = MakeAnimationSystem({{Layers::BASE_LAYER}});
        // Registered before the group starts, so the count covers every cycle from the first.
        int& raised = Count(system, Callbacks::PLAY_AUDIO);
        system->Play(Layers::BASE_LAYER, group);
        Frame(system, 0.25f, c.cycles * 4);
        EXPECT_EQ(raised, c.eventsRaised) << c.cycles;
        EXPECT_EQ(system->LayerLookup(Layers::BASE_LAYER).CurrentAnimationGroup() != nullptr, c.playingAfter)
            << c.cycles;
    }
}

// Each variant ends at 0.9 of its 1 s clip. Two steps of 0.5 s cross that point on the second
// step, so each round of the loop moves the sequence on by exactly one variant.
TEST_F(AnimationSystemTest, SequencesWalkTheirVariantsAndLoopOnlyWhenTheGroupLoops) {
    struct Case {
        bool loopGroup;
        std::vector<std::string> clips;  // played, frame by frame of a whole clip
    };
    const Case cases[] = {
        {false, {"A", "B", "C", ""}},
        {true, {"A", "B", "C", "A"}},
    };
    for (const Case& c : cases) {
        std::vector<AnimationData> variants;
        for (const char* name : {"A", "B", "C"}) {
            variants.push_back(AnimationContent::ClipData(content.Clip(name, 1.0f, false), 0.9f));
        }
        AnimationGroup* group = content.Group("Combo", variants);
        group->loopGroup = c.loopGroup;
        AnimationSystem* system = MakeAnimationSystem({{Layers::ACTION_LAYER}});
        AnimationLayer& layer = system->LayerLookup(Layers::ACTION_LAYER);
        system->Play(Layers::ACTION_LAYER, group);
        std::vector<std::string> played;
        for (std::size_t i = 0; i < c.clips.size(); ++i) {
            // Read before the frames run, so entry i is the variant in play as the i-th round
            // starts. After C a group that does not loop has left the layer without data, and that
            // is recorded too instead of being skipped.
            const AnimationData* data = layer.CurrentAnimationData();
            played.push_back(data != nullptr ? data->dataName : "");
            Frame(system, 0.5f, 2);
        }
        EXPECT_EQ(played, c.clips) << c.loopGroup;
    }
}

// The second case plays base and action: action covers base, so only action is active. In the
// fourth, the additive layer lies over base without hiding it and both are active. A layer with
// nothing to play is not active either way.
TEST_F(AnimationSystemTest, OnlyLayersNotCoveredByAPlayingFullLayerAreActiveAndRaiseEvents) {
    struct Case {
        bool playBase, playAction, playAdditive;
        bool baseActive, actionActive, additiveActive;
    };
    const Case cases[] = {
        {true, false, false, true, false, false},
        {true, true, false, false, true, false},
        {true, true, true, false, true, true},
        {true, false, true, true, false, true},
    };
    for (const Case& c : cases) {
        std::vector<AnimationGroup*> groups;
        std::vector<int*> raised;
        // The order of the setups is the order of the layers, bottom first: base 0, action 1,
        // additive 2.
        AnimationSystem* system = MakeAnimationSystem(
            {{Layers::BASE_LAYER}, {Layers::ACTION_LAYER}, {Layers::UPPER_BODY_ADDITIVE_LAYER, kAdditive}});
        // One event id per layer, so a count tells which layer raised it.
        const std::uint32_t ids[] = {Callbacks::SET_DOWN_TRUE, Callbacks::DAMAGE_PLAYER,
                                     Callbacks::BUFF_ANIMATION_CALLBACK};
        const std::uint32_t layers[] = {Layers::BASE_LAYER, Layers::ACTION_LAYER,
                                        Layers::UPPER_BODY_ADDITIVE_LAYER};
        const bool play[] = {c.playBase, c.playAction, c.playAdditive};
        for (int i = 0; i < 3; ++i) {
            AnimationData data = AnimationContent::ClipData(content.Clip("Loop", 1.0f, true));
            data.infiniteLoop = true;
            data.animationEvents.emplace_back(DynamicFloat(0.3f), ids[i]);
            // Counted for the layers that are not played as well, as these must stay at zero.
            raised.push_back(&Count(system, ids[i]));
            if (play[i]) system->Play(layers[i], content.Group("Loop", {data}));
        }
        // A single step from 0 to 0.5 passes the event time of 0.3 once, so a shown layer counts
        // exactly 1.
        Frame(system, 0.5f);
        const bool expected[] = {c.baseActive, c.actionActive, c.additiveActive};
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(system->LayerLookup(layers[i]).IsActive(), expected[i]) << i;
            EXPECT_EQ(*raised[static_cast<std::size_t>(i)], expected[i] ? 1 : 0) << "layer " << i;
        }
        // A covered layer has used its event up: it does not come back when the cover goes.
        if (c.playAction) {
            system->LayerLookup(Layers::ACTION_LAYER).EndCurrentAnimationGroup(0.0f);
            // Base goes from 0.5 to 0.75, well short of the next cycle's event at 1.3. A count
            // here could only be the event from the covered frame, raised late.
            Frame(system, 0.25f);
            EXPECT_TRUE(system->LayerLookup(Layers::BASE_LAYER).IsActive());
            EXPECT_EQ(*raised[0], 0);
        }
    }
}

// Only the group in play decides whether priority matters. One that uses priority 2 refuses 2 and
// 1 but gives way to 3; one with priority 5 that does not use it gives way even to 1.
TEST_F(AnimationSystemTest, AGroupThatUsesPriorityRefusesGroupsOfNoHigherPriority) {
    struct Case {
        bool currentUsesPriority;
        int currentPriority;
        bool newUsesPriority;
        int newPriority;
        bool played;
    };
    const Case cases[] = {
        {true, 2, true, 2, false}, {true, 2, false, 1, false}, {true, 2, true, 3, true},
        {false, 5, true, 1, true}, {false, 0, false, 0, true},
    };
    for (const Case& c : cases) {
        AnimationGroup* current =
            content.Group("Current", {AnimationContent::ClipData(content.Clip("a", 1.0f, true))});
        current->usePriority = c.currentUsesPriority;
        current->priority = c.currentPriority;
        AnimationGroup* next =
            content.Group("Next", {AnimationContent::ClipData(content.Clip("b", 1.0f, true))});
        next->usePriority = c.newUsesPriority;
        next->priority = c.newPriority;
        AnimationSystem* system = MakeAnimationSystem({{Layers::ACTION_LAYER}});
        system->Play(Layers::ACTION_LAYER, current);
        Frame(system, 0.1f);
        // A refused Play returns null and leaves the current group in place, so both the result
        // and the layer are checked.
        EXPECT_EQ(system->Play(Layers::ACTION_LAYER, next) != nullptr, c.played)
            << c.currentPriority << c.newPriority;
        EXPECT_EQ(system->LayerLookup(Layers::ACTION_LAYER).CurrentAnimationGroup(),
                  c.played ? next : current);
    }
}

// No Play call starts the walk: it is the layer's starting data and is already running when the
// system is handed back.
TEST_F(AnimationSystemTest, APersistentLayerLoopsItsStartingGroupForEverAndRefusesOneShots) {
    AnimationData loop = AnimationContent::ClipData(content.Clip("Walk", 1.0f, true));
    AnimationGroup* walk = content.Group("Walk", {loop});
    AnimationSystem* system = MakeAnimationSystem({{Layers::BASE_LAYER, kPersistent, walk}});
    AnimationLayer& layer = system->LayerLookup(Layers::BASE_LAYER);
    EXPECT_EQ(layer.CurrentAnimationGroup(), walk) << "played at creation";
    // Twenty steps of 0.3 s make 6 s, six times the length of the clip.
    Frame(system, 0.3f, 20);
    EXPECT_EQ(layer.CurrentAnimationGroup(), walk);
    EXPECT_TRUE(layer.TorvelLayer()->IsAnyStatePlaying());

    AnimationGroup* once =
        content.Group("Once", {AnimationContent::ClipData(content.Clip("Trip", 1.0f, false))});
    // Caught by hand because the text matters as well as the type: it names the data, Trip, and
    // not the group, Once.
    try {
        system->Play(Layers::BASE_LAYER, once);
        ADD_FAILURE() << "a one-shot played on a persistent layer";
    } catch (const Smeltry::InvalidOperationException& e) {
        EXPECT_STREQ(e.what(), "Trip is required to Loop due to persistent data!");
    }
}

// The 21 steps of 0.04 s end at 0.84, before 0.9 can fire. The first step past 0.1 is the third,
// at 0.12, which leaves 19 frames to draw 0.1; with even odds, missing all of them is a chance of
// 1 in 2^19. A time drawn once would leave about half the seeds at zero.
TEST_F(AnimationSystemTest, ARandomEventTimeIsDrawnAnewEveryFrameUntilItFires) {
    // Drawn once, a time of 0.1 or 0.9 would wait for 0.9 half the time; drawn every frame it
    // fires at the first frame past 0.1 that draws 0.1, long before 0.9.
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        // Fixed seeds make the draws the same on every run, and 20 of them keep one lucky draw
        // from passing the test.
        Smeltry::Random::InitState(seed);
        AnimationData data = AnimationContent::ClipData(content.Clip("Swing", 1.0f, true));
        data.infiniteLoop = true;
        data.animationEvents.emplace_back(DynamicFloat(FloatType::Random2Values, 0.1f, 0.9f),
                                          Callbacks::DAMAGE_PLAYER);
        AnimationSystem* system = MakeAnimationSystem({{Layers::ACTION_LAYER}});
        int& raised = Count(system, Callbacks::DAMAGE_PLAYER);
        system->Play(Layers::ACTION_LAYER, content.Group("Swing", {data}));
        Frame(system, 0.04f, 21);
        EXPECT_EQ(raised, 1) << "seed " << seed;
    }
}

// The group plays on the action layer, but its mask goes to the two upper-body layers and the
// action layer's own mask stays null.
TEST_F(AnimationSystemTest, AnUpperBodyMaskOverrideReachesBothUpperBodyLayersAndStays) {
    Smeltry::BodyMask mask;
    AnimationSystem* system = MakeAnimationSystem({{Layers::BASE_LAYER},
                                                   {Layers::UPPER_BODY_ACTION_LAYER},
                                                   {Layers::ACTION_LAYER},
                                                   {Layers::UPPER_BODY_ADDITIVE_LAYER, kAdditive}});
    AnimationGroup* masked =
        content.Group("Throw", {AnimationContent::ClipData(content.Clip("Throw", 1.0f, false))});
    masked->overrideUpperBodyAvatarMask = &mask;
    AnimationGroup* plain =
        content.Group("Hit", {AnimationContent::ClipData(content.Clip("Hit", 1.0f, false))});
    system->Play(Layers::ACTION_LAYER, masked);
    // The second group brings no mask, so the checks below show that replacing the masked group
    // does not take its mask away.
    system->Play(Layers::ACTION_LAYER, plain);
    for (std::uint32_t id : {Layers::UPPER_BODY_ACTION_LAYER, Layers::UPPER_BODY_ADDITIVE_LAYER}) {
        EXPECT_EQ(system->LayerLookup(id).TorvelLayer()->Mask(), &mask);
    }
    EXPECT_EQ(system->LayerLookup(Layers::ACTION_LAYER).TorvelLayer()->Mask(), nullptr);
}

TEST_F(AnimationSystemTest, ConfigurationErrorsAreRefusedWithTheirTexts) {
    AnimationSystem* empty = MakeAnimationSystem({});
    // The error is read from the log because it does not reach the caller: MakeAnimationSystem
    // still returns a system, one without layers.
    EXPECT_TRUE(log.Contains("InvalidOperationException: AnimationSystem requires 1 layer."))
        << (log.Errors().empty() ? "" : log.Errors().front());
    EXPECT_THROW(empty->LayerLookup(Layers::BASE_LAYER), Smeltry::KeyNotFoundException);

    AnimationSystem* system = MakeAnimationSystem({{Layers::BASE_LAYER}});
    // A missing layer throws even when the group is null, whereas a null group on an existing
    // layer just gives null.
    EXPECT_THROW(system->Play(Layers::ACTION_LAYER, nullptr), Smeltry::KeyNotFoundException);
    EXPECT_EQ(system->Play(Layers::BASE_LAYER, nullptr), nullptr);
}

// A zombie's parts register their callbacks as it wakes, in the middle of a fight: once one zombie
// has, the next one's registrations and layer look-ups build nothing, and each id keeps its own
// listeners.
TEST_F(AnimationSystemTest, CallbacksRegisteredAsAZombieWakesAllocateNothing) {
    const std::uint32_t ids[] = {Callbacks::DAMAGE_PLAYER, Callbacks::ATTACK_SLOW_MOTION,
                                 Callbacks::PLAY_AUDIO, Callbacks::THROW_ANIMATION_CALLBACK};
    std::vector<Smeltry::Subscription> kept;
    // Room for more than the eight subscriptions pushed here, so that the test's own list never
    // allocates while the counter runs.
    kept.reserve(16);
    // Both systems add to the same four counters, which lets the checks at the end tell them
    // apart.
    int heard[4] = {0, 0, 0, 0};
    const auto wake = [&](AnimationSystem* system) {
        for (int i = 0; i < 4; ++i) {
            int* count = &heard[i];
            kept.push_back(
                system->RegisterCallback(ids[i]).Add(system, [count](const AnimationEvent&) { ++*count; }));
        }
        return system->FindLayer(Layers::ACTION_LAYER) != nullptr;
    };
    AnimationSystem* first = MakeAnimationSystem({{Layers::BASE_LAYER}, {Layers::ACTION_LAYER}});
    ASSERT_TRUE(wake(first));
    AnimationSystem* next = MakeAnimationSystem({{Layers::BASE_LAYER}, {Layers::ACTION_LAYER}});
    // Starts after the second system is built, so only its registrations and its layer look-up are
    // counted. Its four ids fit in the eight places the system reserves.
    Smeltry::Testing::AllocationCounter counter;
    EXPECT_TRUE(wake(next));
    EXPECT_EQ(counter.Allocations(), 0u);
    // Raised on the second system alone: a count of 2 would mean that the first one's listener had
    // heard it too.
    next->RegisterCallback(Callbacks::PLAY_AUDIO).Invoke(AnimationEvent());
    EXPECT_EQ(heard[2], 1);
    EXPECT_EQ(heard[0] + heard[1] + heard[3], 0);
}

// The seed is fixed, so the 64 rounds give the same draws each time and the check that both values
// turn up cannot fail by chance.
TEST(DynamicFloatTest, DrawsByItsType) {
    Smeltry::Random::InitState(7);
    const DynamicFloat constant(2.5f);
    EXPECT_EQ(constant.floatType, FloatType::Constant);
    EXPECT_EQ(constant.value2, 0.0f);
    EXPECT_EQ(static_cast<float>(constant), 2.5f);
    bool sawFirst = false, sawSecond = false;
    for (int i = 0; i < 64; ++i) {
        // The conversion to float makes the draw, and the result is stored so that both bounds
        // test the same number.
        const float between = DynamicFloat(FloatType::RandomBetween2Values, 1.0f, 2.0f);
        EXPECT_GE(between, 1.0f);
        EXPECT_LE(between, 2.0f);
        const float either = DynamicFloat(FloatType::Random2Values, 1.0f, 2.0f);
        EXPECT_TRUE(either == 1.0f || either == 2.0f) << either;
        sawFirst |= either == 1.0f;
        sawSecond |= either == 2.0f;
    }
    EXPECT_TRUE(sawFirst && sawSecond);
    // 3 lies just past the last FloatType. The cast itself is valid because the enum has a fixed
    // underlying type, so the error comes from GetValue.
    EXPECT_THROW(DynamicFloat(static_cast<FloatType>(3), 0.0f, 0.0f).GetValue(),
                 Smeltry::ArgumentOutOfRangeException);
}

}  // namespace
}  // namespace Grimhollow::Gameplay::Animation
