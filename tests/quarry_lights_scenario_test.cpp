/*
 * Plays the Quarry mission headless with a scripted player until the current nav node is the one
 * named "Yard", and checks the lighting, follower objects, wind audio and headset settings on the
 * way. After each engine step the test folds what it finds into local variables: some latch once
 * true, some keep the worst or best value, and others hold just the latest sample. State that
 * needs a live scene is read after the loop but before EndRun, and the expectations on it all come
 * after that.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include <glm/geometric.hpp>

#include "app/headless_runner.h"
#include "app/scripted_mission_player.h"
#include "app/scripted_player.h"
#include "core/cameras/headset_camera.h"
#include "core/platform/platform_utility.h"
#include "core/rendering/lightmapped_lod.h"
#include "core/save/save_game_data.h"
#include "engine/app/application.h"
#include "engine/audio/audio_engine.h"
#include "engine/math/quaternion.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/scene/object_queries.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/transform.h"
#include "engine/scene/trellin.h"
#include "engine/testing/engine_fixture.h"
#include "engine/xr/xr_management.h"
#include "foundation/audio/distance_sfx.h"
#include "foundation/game_utils/quality_utils.h"
#include "foundation/scene_components/basic_rotator.h"
#include "foundation/scene_components/recording_camera.h"
#include "foundation/utils/billboarder.h"
#include "foundation/utils/distance_scaler.h"
#include "foundation/utils/fixed_axis_transform_follower.h"
#include "foundation/utils/transform_follower.h"
#include "mission/level/sequential_level_controller.h"
#include "mission/navigation/nav_node.h"
#include "mission/navigation/player_movement_service.h"
#include "mission/session/game_session.h"
#include "scoring/coolshots/cool_shot_service_visualiser.h"

namespace Grimhollow {
namespace {

namespace fs = std::filesystem;
namespace Targetters = Tarsk::Utils::TransformTargetComponents;

// The landing page's logos and questions, the opening's fights and the ride to the lower yard.
constexpr int kLightsMaxFrames = 72 * 95;

// Walks from the level controller to its session, then to the movement service and its node. Each
// link is checked for null, so the loop can call this on frames where the mission isn't set up yet
// and get null back.
const Gameplay::NavNodes::NavNode* LightsCurrentNode() {
    const auto* controller = Smeltry::FindObjectOfType<Gameplay::SequentialLevelController>();
    Gameplay::GameSession* session = controller != nullptr ? controller->Session() : nullptr;
    auto* movement = session != nullptr
                         ? session->DependencyContainer().GetDependency<Gameplay::PlayerMovementService>()
                         : nullptr;
    return movement != nullptr ? movement->CurrentNode() : nullptr;
}

// Gives the first match when several exist and null when there is none, so callers test the result
// on each frame instead of holding a pointer across scene changes.
template <class T>
T* LightsComponent() {
    const auto all = Smeltry::FindObjectsOfType<T>(true);
    return all.empty() ? nullptr : all.front();
}

// The story Quarry from the landing page to its lower yard, as the runner plays it, watching what
// the phase's lights scene and its scene set do around the player.
class QuarryLightsScenarioTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id and test name keep parallel runs from sharing a save folder. The folder
        // is still emptied first, as a process id can come round again.
        data = fs::temp_directory_path() /
               ("grimhollow_lights_" + std::to_string(::getpid()) + "_" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(data);
        fs::create_directories(data);
    }
    void TearDown() override { fs::remove_all(data); }

    fs::path data;
    // Lives as long as the fixture, so its errors can still be read after EndRun.
    Smeltry::Testing::LogCapture log;
};

TEST_F(QuarryLightsScenarioTest, TheLightsSceneWakesWithThePhaseFollowsThePlayerAndSoundsTheGatesWind) {
    RunOptions options;
    options.dataPath = (data / "save").string();
    options.mission = "Game/Configs/Missions/Quarry.asset.json";
    options.inputScript =
        (fs::path(GRIMHOLLOW_SOURCE_DIR) / "content/Input/Scripts/QuarryMission.json").string();
    // Comes after the script path is set and before BeginRun, which takes the finished options.
    App::UseRunnerInputScript(options);
    ASSERT_TRUE(BeginRun(options));
    Gameplay::ScriptedMissionPlayer marksman;

    bool lightsSeen = false;
    bool dustSeen = false;
    bool dustGoneInTime = false;
    int lightsFrame = -1;
    float beaconFirstTurn = 0.0f;
    float beaconTurned = 0.0f;
    // Starts at a value that fails its check, as do the gaps of 100 and the contrast of -1, so an
    // object that is never found can't pass. The marker's error starts at 0, which would pass,
    // hence the separate count of samples.
    float glowFacing = -1.0f;
    float markerScaleError = 0.0f;
    int markerSamples = 0;
    glm::vec3 headBefore{0.0f};
    float fillLightGap = 100.0f;
    float mistHeightError = 0.0f;
    float recordingGap = 100.0f;
    float renderScale = 0.0f;
    Tarsk::Utils::RangedValue contrast{-1.0f, -1.0f};
    bool floodlightsOn = false;
    bool gateGlowOn = false;
    bool yardFloodlightsShown = false;
    Smeltry::InstanceId windObject{};
    int windStarted = 0;
    int windStopped = 0;
    bool windSwitched = false;
    bool yardReached = false;
    const Smeltry::AudioId windStart = 3158265091u;
    const Smeltry::AudioId windStop = 2380927467u;
    // The limit is 6840 frames, 95 s at 72 frames a second. yardReached is set at the end of the
    // body, so the arrival frame is sampled in full before the loop stops.
    for (int frame = 0; frame < kLightsMaxFrames && !yardReached; ++frame) {
        Smeltry::Application::Step();
        marksman.Tick();
        const bool lightsLoaded =
            Smeltry::SceneManager::GetSceneByPath("Game/Scenes/Missions/Quarry_Phase1_Lights").IsValid();
        // Latches the first frame on which the scene is valid; the dust's deadline and the
        // settling delays below are counted from it.
        if (lightsLoaded && !lightsSeen) {
            lightsSeen = true;
            lightsFrame = frame;
        }
        if (!lightsSeen) continue;
        // The id is kept when the component is no longer found, so a stop posted afterwards still
        // matches the emitter.
        if (auto* wind = LightsComponent<Utils::DistanceSfx>())
            windObject = wind->GetTrellin()->GetInstanceID();
        for (const auto& entry : Smeltry::AudioEngine::Recorded(Smeltry::AudioCall::Posted)) {
            if (entry.objectId != windObject) continue;
            if (entry.id == windStart) ++windStarted;
            // Stops count only after a start: the sequence stop, start, stop gives one start and
            // one stop.
            if (entry.id == windStop && windStarted > 0) ++windStopped;
        }
        for (const auto& entry : Smeltry::AudioEngine::Recorded(Smeltry::AudioCall::SwitchSet))
            windSwitched |=
                entry.objectId == windObject && entry.id == 2620183417u && entry.value == 1186236538u;
        // Without this the same post would be counted again on the next frame and the exact counts
        // would fail. It sits before the camera check so that a frame without a camera still
        // clears what it has counted.
        Smeltry::AudioEngine::ClearRecord();

        const bool dustThere = Smeltry::Trellin::Find("LoadingDust") != nullptr;
        dustSeen |= dustThere;
        // The window is 218 frames: 3 s at 72 frames a second and two to spare. The dust must have
        // been seen first, so its absence before it appears doesn't count as settling.
        if (dustSeen && !dustThere && frame - lightsFrame <= 72 * 3 + 2) dustGoneInTime = true;

        const Smeltry::Camera* eyes = Core::Cameras::HeadsetCamera::CurrentCamera();
        if (eyes == nullptr) continue;
        const glm::vec3 head = eyes->GetTransform()->Position();
        if (auto* beacon = LightsComponent<Utils::BasicRotator>()) {
            const float yaw = Smeltry::Quaternion::EulerAngles(beacon->GetTransform()->Rotation()).y;
            if (frame == lightsFrame + 1) beaconFirstTurn = yaw;
            // Keeps the largest departure from the first yaw, so turning back towards it later
            // doesn't lower the result.
            beaconTurned = std::max(beaconTurned, std::abs(yaw - beaconFirstTurn));
        }
        if (auto* glow = LightsComponent<Targetters::Billboarder>();
            glow != nullptr && frame > lightsFrame + 2) {
            const glm::vec3 towards = glm::normalize(head - glow->GetTransform()->Position());
            // The dot product is 1 when the glow points straight at the head; the 0.999 asked for
            // below allows about 2.6 degrees. Each frame overwrites it, so the last sample is the
            // one judged.
            glowFacing = glm::dot(glow->GetTransform()->Forward(), towards);
        }
        // The scaler reads the head in its update; the head may move later in the frame.
        const bool headStill = glm::distance(head, headBefore) < 1e-5f;
        // Updated after the comparison and outside the marker's branch, so the next sampled frame
        // is compared with this one whether or not a marker was found.
        headBefore = head;
        if (auto* marker = LightsComponent<Targetters::DistanceScaler>();
            marker != nullptr && headStill && frame > lightsFrame + 2) {
            const float d = glm::distance(marker->GetTransform()->Position(), head);
            // Scale runs from 1 at distance 5 to 3 at distance 20. At 12.5 it is 1 + 7.5 / 15 * 2
            // = 2; at 3 the clamp holds it at 1, and at 30 it holds it at 3.
            const float expected = std::clamp(1.0f + (d - 5.0f) / 15.0f * 2.0f, 1.0f, 3.0f);
            markerScaleError =
                std::max(markerScaleError, std::abs(marker->GetTransform()->LocalScale().x - expected));
            ++markerSamples;
        }
        // Takes the smallest gap, since a follower may trail while the head moves; it has to come
        // close once. The mist's height below takes the largest error instead, so it must hold in
        // every sample.
        if (auto* fill = LightsComponent<Targetters::TransformFollower>())
            fillLightGap = std::min(fillLightGap, glm::distance(fill->GetTransform()->Position(),
                                                                head + glm::vec3(0.0f, 1.2f, 0.0f)));
        if (auto* mist = LightsComponent<Utils::FixedAxisTransformFollower>())
            mistHeightError = std::max(mistHeightError, std::abs(mist->GetTransform()->Position().y - 0.1f));
        if (auto* recording = LightsComponent<Utils::RecordingCamera>())
            recordingGap = std::min(recordingGap, glm::distance(recording->GetTransform()->Position(), head));
        // Not latched: the value from the last sampled frame is what gets checked, so the lights
        // must still be there on arrival.
        floodlightsOn = Smeltry::Trellin::Find("Floodlights") != nullptr;
        yardFloodlightsShown = Smeltry::Trellin::Find("YardFloodlights") != nullptr;
        if (const Smeltry::Trellin* gate = Smeltry::Trellin::Find("GateFloodlight"))
            gateGlowOn = gate->GetComponent<Smeltry::Renderer>()->Enabled();
        renderScale = Smeltry::XRSettings::eyeTextureResolutionScale();
        contrast = Gameplay::CoolShots::CoolShotServiceVisualiser::contrastRange;
        const Gameplay::NavNodes::NavNode* node = LightsCurrentNode();
        yardReached = node != nullptr && node->GetTrellin()->Name() == "Yard";
    }
    // Read before the run ends: ending it takes the scenes down.
    int lodLightmap = -2;
    // The two offsets start out different, so the equality check fails if either rock level isn't
    // found; the index of -2 fails in the same way.
    glm::vec4 lodScaleOffset{0.0f};
    glm::vec4 bakedScaleOffset{-1.0f};
    const Smeltry::Trellin* lod = Smeltry::Trellin::Find("RockPile_LOD1");
    const Smeltry::Trellin* baked = Smeltry::Trellin::Find("RockPile_LOD0");
    if (lod != nullptr && baked != nullptr) {
        lodLightmap = lod->GetComponent<Smeltry::Renderer>()->lightmapIndex();
        lodScaleOffset = lod->GetComponent<Smeltry::Renderer>()->lightmapScaleOffset();
        bakedScaleOffset = baked->GetComponent<Smeltry::Renderer>()->lightmapScaleOffset();
    }
    // Only the two named headsets have a fixed value. Elsewhere the measured scale is compared
    // with itself, so nothing is demanded of it.
    const float expectedScale = Platform::PlatformUtility::IsOculusQuest2()   ? 1.1f
                                : Platform::PlatformUtility::IsOculusQuest1() ? 0.85f
                                                                              : renderScale;
    const int targetFrameRate = Smeltry::Application::targetFrameRate();
    // Ends the run before the fatal assertion below, which returns from the test at once and would
    // otherwise leave the run open.
    EXPECT_EQ(EndRun(), 0);

    // Fatal, because the later expectations describe a completed ride; the logged errors are
    // printed to show why it stopped short.
    ASSERT_TRUE(yardReached) << ::testing::PrintToString(log.Errors());
    // The message is evaluated only when the check fails, so front() isn't called on an empty
    // list.
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
    EXPECT_TRUE(floodlightsOn) << "the floodlights come on once the phase is initialised";
    EXPECT_TRUE(gateGlowOn) << "and the gate's glow with them";
    // Checks both ways: the yard's floodlights must be present on these quality levels and absent
    // on others.
    EXPECT_EQ(yardFloodlightsShown,
              Utils::QualityUtils::HasActiveQualityLevelSet(Utils::QualityConfig::Levels::Quest2 |
                                                            Utils::QualityConfig::Levels::PC));
    EXPECT_GT(beaconTurned, 10.0f) << "the gate's beacon turns";
    EXPECT_GT(glowFacing, 0.999f) << "the beacon's glow faces the player";
    // Asks for more than 72 frames with a still head, over a second's worth, so the scale check
    // rests on real samples.
    EXPECT_GT(markerSamples, 72);
    EXPECT_LT(markerScaleError, 1e-3f) << "the elevator's marker grows with the player's distance";
    EXPECT_LT(fillLightGap, 0.05f) << "the fill light settles over the player";
    EXPECT_LT(mistHeightError, 1e-4f) << "the mist follows on the ground";
    EXPECT_LT(recordingGap, 0.05f) << "the recording camera glides after the headset";
    EXPECT_TRUE(dustSeen && dustGoneInTime) << "the load's dust settles within 3 s";
    EXPECT_TRUE(windSwitched) << "the wind's emitter is switched to the gate's zone";
    // An exact count, so a wind started twice fails just as one that never starts.
    EXPECT_EQ(windStarted, 1) << "the wind starts as the player comes to the gate";
    EXPECT_EQ(windStopped, 1) << "and stops once the elevator has taken the player away";
    EXPECT_EQ(lodLightmap, 1) << "the far level shares level 0's lighting";
    EXPECT_EQ(lodScaleOffset, bakedScaleOffset);
    EXPECT_FLOAT_EQ(renderScale, expectedScale) << "the phase's scene set tunes the headset";
    EXPECT_FLOAT_EQ(contrast.from, 0.15f);
    EXPECT_FLOAT_EQ(contrast.to, 0.85f);
    EXPECT_EQ(targetFrameRate, 72);
}

}  // namespace
}  // namespace Grimhollow
