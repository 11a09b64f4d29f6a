/*
 * Exercises the small scene components inside a test engine: a test builds a few objects, sets up
 * the component, runs frames or sends a broadcast, and checks the objects afterwards. A frame
 * lasts 1/72 s, so frame counts stand for times. Components that do their work on waking are added
 * to an inactive holder, set up, and then activated, because waking would otherwise come before
 * their settings. The scene broadcaster and the headset locator are reached through static calls,
 * so the fixtures that use them reset them in TearDown, before the engine itself is torn down.
 */
#include <gtest/gtest.h>

#include "engine/math/quaternion.h"
#include "engine/math/random.h"
#include "engine/render/quality_settings.h"
#include "engine/scene/object_queries.h"
#include "engine/scene/trellin.h"
#include "engine/testing/engine_fixture.h"
#include "engine/testing/math_assertions.h"
#include "foundation/scene_components/activate_on_scene_initialize.h"
#include "foundation/scene_components/basic_rotator.h"
#include "foundation/scene_components/enable_on_scene_initialize.h"
#include "foundation/scene_components/kill_time.h"
#include "foundation/scene_components/play_fx.h"
#include "foundation/scene_components/random_active_on_awake.h"
#include "foundation/scene_components/recording_camera.h"
#include "foundation/scene_components/rotate_to_direction.h"
#include "foundation/scene_components/set_active_on_quality_level.h"
#include "foundation/scenes/scene_broadcaster.h"
#include "foundation/utils/headset_camera_locator.h"

namespace Grimhollow::Utils {
namespace {

using Smeltry::Quaternion;
using Smeltry::Ref;
using Smeltry::Trellin;
using Smeltry::Testing::SameRotation;
using Smeltry::Testing::VecNear;

// Returns a handle rather than a pointer, so a test can go on holding an object that is destroyed
// later.
Ref<Trellin> MakeInactive(const char* name) {
    Trellin* t = Trellin::Create(name);
    t->SetActive(false);
    return Ref<Trellin>(t);
}

// Stands in for the scene loader: calls the handler on the receivers the broadcaster knows, with
// no scene loaded.
void BroadcastSceneInitialized() {
    Tarsk::Utils::SceneBroadcaster::BroadcastEvent<Grimhollow::Core::Loading::ISceneInitializedHandler>(
        [](Grimhollow::Core::Loading::ISceneInitializedHandler& h) { h.HandleSceneInitialized(); });
}

// Shared by the tests of both components that wait for the scene broadcast. Purging the receivers
// keeps one test's components from being called by a broadcast in the next.
class ActivateOnSceneInitializeTest : public Smeltry::Testing::EngineFixture {
  protected:
    void TearDown() override {
        Tarsk::Utils::SceneBroadcaster::PurgeAllReceivers();
        EngineFixture::TearDown();
    }
};

TEST_F(ActivateOnSceneInitializeTest, ActivatesTheRemainingTargetsWhenTheSceneIsInitialised) {
    const Ref<Trellin> kept = MakeInactive("kept");
    const Ref<Trellin> destroyed = MakeInactive("destroyed");
    auto* activator = Trellin::Create("activator")->AddComponent<ActivateOnSceneInitialize>();
    activator->SetTargets({kept, destroyed});
    Smeltry::Object::Destroy(destroyed.Get());
    // The frame lets the destruction take effect and shows that running alone activates nothing.
    // The activator's list still names the destroyed object when the broadcast comes.
    RunFrames(1);
    EXPECT_FALSE(kept->ActiveSelf()) << "off until the broadcast";
    BroadcastSceneInitialized();
    EXPECT_TRUE(kept->ActiveSelf());
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(ActivateOnSceneInitializeTest, DisableAllTargetsSparesItsOwnObject) {
    Trellin* own = Trellin::Create("activator");
    const Ref<Trellin> other(Trellin::Create("other"));
    auto* activator = own->AddComponent<ActivateOnSceneInitialize>();
    // The activator's own object is listed on purpose: without the exemption, the call would
    // switch it off along with the other one.
    activator->SetTargets({Ref<Trellin>(own), other});
    activator->DisableAllTargets();
    EXPECT_TRUE(own->ActiveSelf());
    EXPECT_FALSE(other->ActiveSelf());
}

// Derives from the other fixture to get its purge of the broadcaster, which this component listens
// to as well.
class EnableOnSceneInitializeTest : public ActivateOnSceneInitializeTest {};

TEST_F(EnableOnSceneInitializeTest, EnablesItsTargetsAndDisablesAllButItself) {
    Trellin* object = Trellin::Create("object");
    auto* enabler = object->AddComponent<EnableOnSceneInitialize>();
    auto* rotator = object->AddComponent<BasicRotator>();
    rotator->SetEnabled(false);
    // The enabler lists itself, so the later DisableAllTargets has the chance to disable it and
    // must leave it alone.
    enabler->SetTargets({Ref<Smeltry::Cogwork>(enabler), Ref<Smeltry::Cogwork>(rotator)});
    BroadcastSceneInitialized();
    EXPECT_TRUE(rotator->Enabled());
    enabler->DisableAllTargets();
    EXPECT_FALSE(rotator->Enabled());
    EXPECT_TRUE(enabler->Enabled());
}

class SetActiveOnQualityLevelTest : public Smeltry::Testing::EngineFixture {};

// The targets are set once, on waking, so a tier cannot be checked by changing the level under an
// existing component; each pass builds a new holder.
TEST_F(SetActiveOnQualityLevelTest, ShowsTargetsOnlyOnTiersInTheMask) {
    struct Case {
        int qualityIndex;
        bool shown;
    };
    // The mask set below leaves out index 0 and covers indices 1 and 2.
    const Case cases[] = {{0, false}, {1, true}, {2, true}};
    for (const Case& c : cases) {
        Smeltry::QualitySettings::SetQualityLevel(c.qualityIndex);
        // One target starts off and the other on. At index 0 the second must be switched off, at 1
        // and 2 the first must be switched on, so neither result can come from doing nothing.
        const Ref<Trellin> shownTarget = MakeInactive("a");
        const Ref<Trellin> hiddenTarget(Trellin::Create("b"));
        Trellin* holder = Trellin::Create("holder");
        // Inactive while the mask and targets are set; activating the holder then wakes the
        // component with both in place.
        holder->SetActive(false);
        auto* component = holder->AddComponent<SetActiveOnQualityLevel>();
        component->SetQualityLevel(QualityConfig::Levels::Quest2 | QualityConfig::Levels::PC);
        component->SetTargets({shownTarget, hiddenTarget});
        holder->SetActive(true);
        EXPECT_EQ(shownTarget->ActiveSelf(), c.shown) << "tier " << c.qualityIndex;
        EXPECT_EQ(hiddenTarget->ActiveSelf(), c.shown) << "tier " << c.qualityIndex;
    }
}

class RandomActiveOnAwakeTest : public Smeltry::Testing::EngineFixture {};

TEST_F(RandomActiveOnAwakeTest, LeavesExactlyOneVariantActiveAndReachesEveryVariant) {
    std::vector<int> picks(3, 0);
    // With equal chances, a given variant is missed in all 60 runs with probability (2/3)^60,
    // about 3 in 10^11, so the final check does not fail by bad luck in practice.
    for (int run = 0; run < 60; ++run) {
        // The middle variant starts inactive, so picking it proves that the component switches
        // objects on as well as off.
        std::vector<Ref<Trellin>> variants{Ref<Trellin>(Trellin::Create("a")), MakeInactive("b"),
                                           Ref<Trellin>(Trellin::Create("c"))};
        Trellin* holder = Trellin::Create("holder");
        holder->SetActive(false);
        holder->AddComponent<RandomActiveOnAwake>()->SetPossibleActiveTargets(variants);
        holder->SetActive(true);
        int active = 0;
        for (std::size_t i = 0; i < variants.size(); ++i) {
            if (variants[i]->ActiveSelf()) {
                ++active;
                ++picks[i];
            }
        }
        // An assertion that stops the test, since the counts in picks mean little once a run has
        // shown none or several.
        ASSERT_EQ(active, 1);
    }
    for (int count : picks) EXPECT_GT(count, 0);
}

class BasicRotatorTest : public Smeltry::Testing::EngineFixture {};

TEST_F(BasicRotatorTest, TurnsByTheAxisSpeedOnGameTimeAndStopsAtTimeScaleZero) {
    // 72 degrees a second about the local y axis at 1/72 s a frame: one degree a frame.
    auto* rotator = Trellin::Create("spinner")->AddComponent<BasicRotator>();
    rotator->SetAxisSpeed({0.0f, 72.0f, 0.0f});
    RunFrames(10);
    EXPECT_TRUE(SameRotation(rotator->GetTransform()->LocalRotation(), Quaternion::Euler(0, 10, 0), 0.01f));
    // The first ten frames gave ten degrees; ten more at time scale zero must add none.
    SetTimeScale(0.0f);
    RunFrames(10);
    EXPECT_TRUE(SameRotation(rotator->GetTransform()->LocalRotation(), Quaternion::Euler(0, 10, 0), 0.01f));
}

class RotateToDirectionTest : public Smeltry::Testing::EngineFixture {};

TEST_F(RotateToDirectionTest, LooksAlongTheWorldDirectionWhateverTheParent) {
    Trellin* parent = Trellin::Create("parent");
    // The parent is both turned and rolled, so a rotation applied in local space would miss the
    // expected forward and up vectors.
    parent->GetTransform()->SetRotation(Quaternion::Euler(0, 70, 30));
    Trellin* child = Trellin::Create("child", parent->GetTransform());
    child->AddComponent<RotateToDirection>()->SetDirection({1.0f, 0.0f, 0.0f});
    RunFrames(1);
    EXPECT_TRUE(VecNear(child->GetTransform()->Forward(), {1, 0, 0}, 1e-5f));
    EXPECT_TRUE(VecNear(child->GetTransform()->Up(), {0, 1, 0}, 1e-5f));
}

TEST_F(RotateToDirectionTest, AZeroDirectionKeepsTheRotation) {
    Trellin* object = Trellin::Create("arrow");
    // Starts away from identity, so a reset to no rotation would be noticed as well.
    object->GetTransform()->SetRotation(Quaternion::Euler(0, 70, 0));
    object->AddComponent<RotateToDirection>()->SetDirection({0.0f, 0.0f, 0.0f});
    RunFrames(1);
    EXPECT_TRUE(SameRotation(object->GetTransform()->Rotation(), Quaternion::Euler(0, 70, 0)));
}

class KillTimeTest : public Smeltry::Testing::EngineFixture {};

TEST_F(KillTimeTest, DestroysItsObjectAfterTheDelay) {
    Trellin* object = Trellin::Create("spark");
    // Keeps the component from starting until its delay is set.
    object->SetActive(false);
    object->AddComponent<KillTime>()->KillDelayTime = 0.5f;
    const Ref<Trellin> spark(object);
    object->SetActive(true);
    // 34 frames are 34/72 = 0.472 s, short of the half second; four more make 38/72 = 0.528 s,
    // past it.
    RunFrames(34);
    EXPECT_TRUE(spark) << "alive just before half a second";
    RunFrames(4);
    EXPECT_FALSE(spark);
}

class RecordingCameraTest : public Smeltry::Testing::EngineFixture {
  protected:
    void TearDown() override {
        // The source captures a handle to this test's head object, so it is removed before the
        // engine is torn down.
        HeadsetCameraLocator::SetSource(nullptr);
        EngineFixture::TearDown();
    }
};

TEST_F(RecordingCameraTest, GlidesAfterTheHeadsetAndSnapsAfterATeleport) {
    Trellin* head = Trellin::Create("head");
    const Ref<Smeltry::Transform> headTransform(head->GetTransform());
    auto* camera = Trellin::Create("recorder")->AddComponent<RecordingCamera>();
    // With no source the search keeps waiting, and Update returns early because its handle is
    // empty.
    RunFrames(3);
    EXPECT_EQ(camera->HeadsetCameraTransform(), nullptr);
    HeadsetCameraLocator::SetSource([headTransform] { return headTransform.Get(); });
    // Gives the waiting search time to notice the source and store the transform. Head and
    // recorder both stay at the origin, so the glide below starts from zero.
    RunFrames(2);
    ASSERT_EQ(camera->HeadsetCameraTransform(), head->GetTransform());

    // Half a metre away: k = (1 / 0.15) / 72 = 0.0926 of the way in one frame.
    head->GetTransform()->SetPosition({0.5f, 0.0f, 0.0f});
    // The squared gap is 0.25, below the threshold of 1, so this frame glides to x = 0.5 * 0.0926
    // = 0.0463.
    RunFrames(1);
    const float k = (1.0f / 0.15f) / 72.0f;
    EXPECT_TRUE(VecNear(camera->GetTransform()->Position(), {0.5f * k, 0.0f, 0.0f}, 1e-4f));

    // A teleport of more than a metre: straight to the headset, rolled or not.
    head->GetTransform()->SetPositionAndRotation({5.0f, 1.0f, -3.0f}, Quaternion::Euler(10, 40, 25));
    RunFrames(1);
    EXPECT_TRUE(VecNear(camera->GetTransform()->Position(), {5.0f, 1.0f, -3.0f}, 1e-5f));
    EXPECT_TRUE(SameRotation(camera->GetTransform()->Rotation(), Quaternion::Euler(10, 40, 0), 1e-3f))
        << "the roll is dropped";

    camera->SetLockZRotation(false);
    // Another ten metres away, so the camera snaps again and the full roll must show after a
    // single frame.
    head->GetTransform()->SetPositionAndRotation({15.0f, 1.0f, -3.0f}, Quaternion::Euler(10, 40, 25));
    RunFrames(1);
    EXPECT_TRUE(SameRotation(camera->GetTransform()->Rotation(), Quaternion::Euler(10, 40, 25), 1e-3f));
}

// The new pose lies within the snap distance (0.09 + 0.04 = 0.13, below 1), so the smoothing
// branch is tested and not the snap. Time scale zero makes the frame's delta zero, which would
// leave the camera in place if the factor were not fixed at 1.
TEST_F(RecordingCameraTest, NoSmoothingTimeFollowsTheHeadsetExactlyEvenWhilePaused) {
    Trellin* head = Trellin::Create("head");
    const Ref<Smeltry::Transform> headTransform(head->GetTransform());
    HeadsetCameraLocator::SetSource([headTransform] { return headTransform.Get(); });
    auto* camera = Trellin::Create("recorder")->AddComponent<RecordingCamera>();
    camera->SetSmoothingPower(0.0f);
    // The headset must be found before time stops, or the camera would have nothing to follow.
    RunFrames(2);
    SetTimeScale(0.0f);
    head->GetTransform()->SetPositionAndRotation({0.3f, 0.2f, 0.0f}, Quaternion::Euler(0, 30, 0));
    RunFrames(1);
    EXPECT_TRUE(VecNear(camera->GetTransform()->Position(), {0.3f, 0.2f, 0.0f}, 1e-5f));
    EXPECT_TRUE(SameRotation(camera->GetTransform()->Rotation(), Quaternion::Euler(0, 30, 0), 1e-4f));
}

class PlayFXTest : public Smeltry::Testing::EngineFixture {};

TEST_F(PlayFXTest, AClickPlaysACopyOfTheEffectAtItsSpotAfterAFifthOfASecond) {
    Trellin* effect = Trellin::Create("burst");
    // The template is moved and turned away from the expected pose, so a copy that kept either
    // would fail the last checks.
    effect->GetTransform()->SetPositionAndRotation({9, 9, 9}, Quaternion::Euler(0, 45, 0));
    auto* fx = Trellin::Create("button")->AddComponent<PlayFX>();
    fx->SetEffectToPlay(effect);
    fx->SetEffectPos({1.0f, 2.0f, 3.0f});
    RunFrames(1);
    fx->OnMouseDown();
    // Counts transforms as a measure of how many objects exist; the spawned copy adds one.
    const auto copies = [] { return Smeltry::FindObjectsOfType<Smeltry::Transform>().size(); };
    const std::size_t before = copies();
    RunFrames(12);  // 12 / 72 s: not yet
    EXPECT_EQ(copies(), before);
    // 16/72 = 0.222 s in total, past the delay of 0.2 s.
    RunFrames(4);
    ASSERT_EQ(copies(), before + 1);
    const auto all = Smeltry::FindObjectsOfType<Smeltry::Transform>();
    // Takes the last transform found as the new one; the next check rules out the template itself.
    Smeltry::Transform* copy = all.back();
    EXPECT_NE(copy, effect->GetTransform());
    EXPECT_TRUE(VecNear(copy->Position(), {1.0f, 2.0f, 3.0f}));
    EXPECT_TRUE(SameRotation(copy->Rotation(), Quaternion::identity()));
}

}  // namespace
}  // namespace Grimhollow::Utils
