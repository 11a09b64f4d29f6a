/*
 * Boots game scenes without a headset, steps them frame by frame under a scripted input file, and
 * checks what the guns, sounds, vibrations and menus did. Play steps the run and samples each gun
 * the player's gun behaviour lists. SortRecords then files that frame's recorded audio and haptic
 * calls under the gun they belong to, using the slot and hand maps that Play has just filled. Two
 * tests run the same script and each judges one gun, and a third runs Play on a damaged content
 * copy. The last two step the application themselves, because they look at session services and
 * menu objects instead of guns.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "app/headless_runner.h"
#include "app/scripted_player.h"
#include "combat/guns/double_barrel_shotgun_animator.h"
#include "combat/guns/gun.h"
#include "combat/guns/magazine_reloader.h"
#include "combat/weapons/ammo.h"
#include "combat/weapons/weapon_sounds.h"
#include "core/save/inventory_item.h"
#include "core/save/loadout_slot.h"
#include "engine/app/application.h"
#include "engine/audio/audio_engine.h"
#include "engine/object/ref.h"
#include "engine/scene/object_queries.h"
#include "engine/scene/transform.h"
#include "engine/scene/trellin.h"
#include "engine/testing/engine_fixture.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/xr/input_device.h"
#include "foundation/di/dependency_container.h"
#include "hub/leaderboards/leaderboard_previewer_button.h"
#include "hub/loadout/loadout_pips.h"
#include "hub/loadout/loadout_preview_animator.h"
#include "hub/ui/canvas_animator.h"
#include "mission/navigation/player_movement_service.h"
#include "mission/player/abstract_holdable.h"
#include "mission/player/abstract_player_gun_behaviour.h"
#include "mission/player/gameplay_hand.h"
#include "mission/player/gameplay_player_rig.h"
#include "mission/session/game_session.h"
#include "mission/session/weapon_render_target_library_access_service.h"
#include "range/menus/shooting_range_loadout_previewer_button.h"
#include "range/shooting_range_entry_point.h"

namespace Grimhollow {
namespace {

namespace fs = std::filesystem;
using Gameplay::Weapons::Gun;
namespace Sounds = Gameplay::Weapons::WeaponSounds;

constexpr const char* kScene = "Game/Scenes/Examples/RangeGuns";
constexpr const char* kScript = "content/Input/Scripts/RangeGuns.json";
// Used when the options leave frames unset; the broken content test sets 200 instead.
constexpr int kFrames = 1150;

// One gun's part of the run: what was posted on its object and played on its hand's controller,
// in order, and what the gun was at the moments that matter.
struct GunRun {
    // Runs parallel to soundFrames: the sound at index i was posted in the frame at index i.
    // SortRecords appends to both together, and FramesOf relies on it.
    std::vector<std::string> sounds;
    std::vector<int> soundFrames;
    // Paired index by index with hapticFrames in the same way.
    std::vector<float> haptics;  // the strength of each vibration on the holding hand's controller
    std::vector<int> hapticFrames;
    std::vector<float> ammoParameter;  // each AMMO_COUNT set on the gun's object
    std::vector<float> shotsLocalX;    // where each detonated round sat, across the gun
    // The -1 marks a count that was never read. Play overwrites all four the first time it sees
    // the gun, and refreshes the two end values on each later sighting.
    int ammoAtStart = -1;
    int reserveAtStart = -1;
    int reserveAtEnd = -1;
    int ammoAtEnd = -1;
    bool heldAtEnd = false;
    // Latches: once set, a later reload does not clear it.
    bool magazineOutAfterEject = false;
    float breakAngle = 0.0f;  // the double barrel's barrels about x, this frame and the one before
    float breakAngleBefore = 0.0f;
    // The angle one frame before the INSERT sound was sorted. The angle of the insert frame itself
    // may already show the barrels moving.
    float breakAngleBeforeInsert = 0.0f;
    float breakAngleAtEnd = 0.0f;
};

// The opening angle in degrees. A gun without the double barrel animator, such as one fed by a
// magazine, reads as 0, so Play can call this for each gun without asking what kind it is.
float BreakAngle(const Gun& gun) {
    const auto* animator = gun.GetTrellin()->GetComponent<Gameplay::Weapons::DoubleBarrelShotgunAnimator>();
    if (animator == nullptr || animator->barrels.Get() == nullptr) return 0.0f;
    return glm::degrees(glm::eulerAngles(animator->barrels->LocalRotation()).x);
}

// Plays the example range scene with its input script through the runner's own path (the runner's
// script reader, the scene opened on its own and booted by its AutoStarter), and sorts what the
// engine recorded by gun.
class ShootingRangeEntryPointTest : public ::testing::Test {
  protected:
    // The process id and the test name keep tests that run at the same time out of each other's
    // player data. Removing the directory first clears what an interrupted run with the same name
    // could have left.
    void SetUp() override {
        data = fs::temp_directory_path() /
               ("grimhollow_range_" + std::to_string(::getpid()) + "_" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(data);
    }
    void TearDown() override { fs::remove_all(data); }

    // The base setup for each test here; some then replace the scene, the script, the content path
    // or the frame count. The script path is set before UseRunnerInputScript is called, so a test
    // that swaps the script has to call it again.
    RunOptions Options() const {
        RunOptions options;
        options.dataPath = (data / "player").string();
        options.firstScene = kScene;
        options.inputScript = (fs::path(GRIMHOLLOW_SOURCE_DIR) / kScript).string();
        App::UseRunnerInputScript(options);
        return options;
    }

    // A failed BeginRun returns from Play only, not from the test. The collections are then still
    // empty, so the caller's first check on runs or on the error count stops it.
    void Play(const RunOptions& options) {
        ASSERT_TRUE(BeginRun(options));
        // Holds the shot handlers for as long as frames are stepped. Each handler keeps a raw gun
        // pointer and a reference into runs, and that reference stays good because std::map does
        // not move its elements when others are inserted.
        std::vector<Smeltry::Subscription> shots;
        for (int frame = 0; frame < options.frames.value_or(kFrames); ++frame) {
            Smeltry::Application::Step();
            // Looked up again after each step, since the entry point, its rig and its gun
            // behaviour may not exist yet. Until all three do, the continue below also skips
            // SortRecords, so nothing is drained in those frames.
            const auto* entry = Smeltry::FindObjectOfType<ShootingRange::ShootingRangeEntryPoint>();
            sessionBuilt |= entry != nullptr && entry->Session() != nullptr;
            const Gameplay::GameplayPlayerRig* rig = entry != nullptr ? entry->PlayerRig() : nullptr;
            const Gameplay::AbstractPlayerGunBehaviour* behaviour =
                rig != nullptr ? rig->GunBehaviour() : nullptr;
            if (behaviour == nullptr) continue;
            for (const auto& entryGun : behaviour->Guns()) {
                Gun* gun = entryGun.Get();
                if (gun == nullptr) continue;
                // Runs are keyed by object name, so isNew holds only at the first sighting of a
                // name. Two guns sharing a name would share one run.
                auto [at, isNew] = runs.try_emplace(gun->GetTrellin()->Name());
                GunRun& run = at->second;
                if (isNew) {
                    // Audio records carry an object id, not a name; this entry lets SortRecords
                    // get from one to the other.
                    guns[gun->GetTrellin()->GetInstanceID().Slot()] = gun->GetTrellin()->Name();
                    run.ammoAtStart = gun->RemainingAmmo();
                    run.reserveAtStart = gun->Reloader()->TotalAmmoLeft();
                    // Called while a step is running. The round's position is turned into the
                    // gun's own space, so the sign of x tells the barrels apart however the hand
                    // is turned.
                    shots.push_back(gun->OnAmmoFired.Add([gun, &run](Gameplay::Weapons::Ammo* ammo) {
                        run.shotsLocalX.push_back(
                            gun->GetTransform()->InverseTransformPoint(ammo->GetTransform()->Position()).x);
                    }));
                }
                // Reads the sounds sorted in earlier frames, as this frame's are sorted further
                // down. An eject sounded in frame 500 is therefore first tested in frame 501, and
                // the test holds until another sound follows it.
                if (!run.sounds.empty() && run.sounds.back() == "EJECT" && !gun->HasMagazine())
                    run.magazineOutAfterEject = true;
                // The old angle must be saved before the new one is read. When SortRecords meets
                // an INSERT at the end of frame N, breakAngleBefore then holds the angle of frame
                // N-1.
                run.breakAngleBefore = run.breakAngle;
                run.breakAngle = BreakAngle(*gun);
                run.ammoAtEnd = gun->RemainingAmmo();
                run.reserveAtEnd = gun->Reloader()->TotalAmmoLeft();
                const Gameplay::AbstractHoldable* holdable = gun->GunHoldable();
                run.heldAtEnd = holdable != nullptr && holdable->IsCurrentlyHeld();
                // Written only while a hand holds the gun, so after a release the entry keeps the
                // last hand.
                if (holdable != nullptr && holdable->CurrentHand() != nullptr)
                    handOf[gun->GetTrellin()->Name()] = holdable->CurrentHand()->IsRightHand()
                                                            ? Smeltry::XRNode::RightHand
                                                            : Smeltry::XRNode::LeftHand;
            }
            // Has to follow the gun loop: a gun first seen in this frame needs its slot and hand
            // entered before its records can be matched.
            SortRecords();
        }
        // Drops the handlers while the guns they point to still belong to a running application,
        // before EndRun.
        shots.clear();
        for (auto& [name, run] : runs) run.breakAngleAtEnd = run.breakAngle;
        // Copied before EndRun, so messages logged during shutdown are not counted in the tests.
        errors = log.Errors();
        warnings = log.Warnings();
        EXPECT_EQ(EndRun(), 0);
    }

    // The weapon sounds each gun posted on its own object, the impacts, and each hand's haptics.
    void SortRecords() {
        // Sounds not listed here are ignored. RELOAD_FULL and RELEASE appear in no expected
        // sequence, so posting either on a gun makes the comparison of its sounds fail.
        static const std::map<std::uint32_t, std::string> kNames = {
            {Sounds::PLAY_WEAPON_SHOOT, "SHOOT"},
            {Sounds::PLAY_WEAPON_SHOOT_NO_AMMO, "DRY"},
            {Sounds::PLAY_WEAPON_EJECT_MAG, "EJECT"},
            {Sounds::PLAY_WEAPON_INSERT_MAG, "INSERT"},
            {Sounds::PLAY_WEAPON_RELOAD_FULL, "RELOAD_FULL"},
            {Sounds::PLAY_SFX_UI_PLR_WPN_GRAB, "GRAB"},
            {Sounds::PLAY_SFX_UI_PLR_WPN_RELEASE, "RELEASE"}};
        for (const auto& entry : Smeltry::AudioEngine::Recorded(Smeltry::AudioCall::Posted)) {
            // Counted before the gun filter below, whatever object the impact was posted on, so
            // the total covers both guns.
            if (entry.id == Sounds::PLAY_IMPACT_BULLET) ++impacts;
            const auto name = kNames.find(entry.id);
            const auto gun = guns.find(entry.objectId.Slot());
            if (name == kNames.end() || gun == guns.end()) continue;
            GunRun& run = runs[gun->second];
            run.sounds.push_back(name->second);
            run.soundFrames.push_back(entry.frame);
            // This frame's angle is already in breakAngle, which is why the saved one is taken.
            if (name->second == "INSERT") run.breakAngleBeforeInsert = run.breakAngleBefore;
        }
        // Parameter changes are a separate kind of record, so their order relative to the posted
        // sounds is not kept.
        for (const auto& entry : Smeltry::AudioEngine::Recorded(Smeltry::AudioCall::ParameterSet)) {
            const auto gun = guns.find(entry.objectId.Slot());
            if (entry.id == Sounds::AMMO_COUNT && gun != guns.end())
                runs[gun->second].ammoParameter.push_back(entry.amount);
        }
        for (const auto& command : Smeltry::InputDevices::SentHaptics()) {
            // A vibration names a controller, not a gun, so it goes to each gun whose last hand
            // matches. The split is clear in this run because the pistol is in the right hand and
            // the shotgun in the left.
            for (const auto& [gun, node] : handOf) {
                if (command.node != node || command.kind != Smeltry::HapticCommand::Kind::Impulse) continue;
                runs[gun].haptics.push_back(command.amplitude);
                runs[gun].hapticFrames.push_back(command.frame);
            }
        }
        // Both records are emptied after each pass; otherwise the next frame would file the same
        // calls a second time.
        Smeltry::AudioEngine::ClearRecord();
        Smeltry::InputDevices::ClearSentHaptics();
    }

    // The frames of the gun's sounds of these kinds, in order.
    static std::vector<int> FramesOf(const GunRun& run, const std::vector<std::string>& kinds) {
        std::vector<int> frames;
        for (std::size_t i = 0; i < run.sounds.size(); ++i) {
            for (const std::string& kind : kinds) {
                if (run.sounds[i] == kind) frames.push_back(run.soundFrames[i]);
            }
        }
        return frames;
    }

    // Holds the player's data and, in the broken content test, the altered copy of the content.
    fs::path data;
    Smeltry::Testing::LogCapture log;
    std::vector<std::string> errors;
    std::vector<std::string> warnings;
    std::map<std::uint32_t, std::string> guns;  // gun object slot to name
    // The last hand seen holding each gun, by gun name.
    std::map<std::string, Smeltry::XRNode> handOf;
    std::map<std::string, GunRun> runs;
    int impacts = 0;
    // Latches once any frame shows a session, even if the session is gone later.
    bool sessionBuilt = false;
};

std::vector<std::string> Repeat(const std::string& sound, int times) {
    return std::vector<std::string>(static_cast<std::size_t>(times), sound);
}

// Takes the first list by value so it can grow and be returned, which lets calls nest:
// Then(Repeat("SHOOT", 2), {"EJECT"}) gives SHOOT, SHOOT, EJECT.
std::vector<std::string> Then(std::vector<std::string> first, const std::vector<std::string>& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

TEST_F(ShootingRangeEntryPointTest, TheRightHandFiresTheB250DryEjectsReloadsAtTheBeltAndFiresAgain) {
    Play(Options());
    // The streamed message is evaluated only when the assertion fails, so front() is not called on
    // an empty list.
    ASSERT_TRUE(errors.empty()) << errors.front();
    // The rig's mission read-outs find no mission in the range; nothing else may warn (a sound the
    // bank lacks would).
    for (const std::string& warning : warnings)
        EXPECT_EQ(warning.rfind("Unmet dependency for ", 0), 0u) << warning;
    // Must come before runs["B250"], which would otherwise insert a blank run for a missing gun.
    ASSERT_EQ(runs.count("B250"), 1u) << "the saved loadout's primary gun is made";
    const GunRun& pistol = runs["B250"];
    EXPECT_EQ(handOf["B250"], Smeltry::XRNode::RightHand);
    EXPECT_EQ(pistol.ammoAtStart, 12) << "eleven in the magazine and one chambered";

    // Twelve shots, the last one's failed chambering and two pulls on the locked slide give the
    // dry-fire sound; the eject, the belt's magazine seated, then two shots from it.
    EXPECT_EQ(pistol.sounds, Then(Then(Repeat("SHOOT", 12), Repeat("DRY", 3)),
                                  Then({"EJECT", "INSERT"}, Repeat("SHOOT", 2))));
    // The shots' ammo parameter counts the chambered round in: eleven twelfths after the first shot,
    // nothing once ejected, a full magazine when the belt's is accepted.
    std::vector<float> ammoParameter;
    // Gives twelve values, 11/12 down to 0. With the four added below there are sixteen: twelve
    // shots, the eject, the insert and two more shots.
    for (int left = 11; left >= 0; --left) ammoParameter.push_back(static_cast<float>(left) / 12.0f);
    ammoParameter.insert(ammoParameter.end(), {0.0f, 1.0f, 11.0f / 12.0f, 10.0f / 12.0f});
    ASSERT_EQ(pistol.ammoParameter.size(), ammoParameter.size());
    for (std::size_t i = 0; i < ammoParameter.size(); ++i)
        EXPECT_NEAR(pistol.ammoParameter[i], ammoParameter[i], 1e-5f) << "AMMO_COUNT set " << i;
    EXPECT_TRUE(pistol.magazineOutAfterEject);
    EXPECT_EQ(pistol.reserveAtStart, 36) << "three spare magazines of twelve on the belt";
    EXPECT_EQ(pistol.reserveAtEnd, 24) << "the belt handed over one full magazine";
    // The seated magazine's twelve less the two shots fired from it.
    EXPECT_EQ(pistol.ammoAtEnd, 10);
    EXPECT_TRUE(pistol.heldAtEnd);

    // The holding hand's controller kicks at every shot, at the eject and at the reload, with the
    // gun's own settings, and in the frames the gun sounded them.
    const std::vector<float> expected = {0.7f, 0.7f, 0.7f, 0.7f, 0.7f, 0.7f, 0.7f, 0.7f,
                                         0.7f, 0.7f, 0.7f, 0.7f, 0.3f, 0.5f, 0.7f, 0.7f};
    // Sixteen pulses: twelve shots at 0.7, the eject at 0.3, the insert at 0.5, then two shots.
    // The three dry pulls have no entry, so a vibration on one of them would fail here.
    EXPECT_EQ(pistol.haptics, expected);
    EXPECT_EQ(pistol.hapticFrames, FramesOf(pistol, {"SHOOT", "EJECT", "INSERT"}));
    // Fourteen pistol shots and four shotgun shots make the eighteen.
    EXPECT_EQ(impacts, 18) << "every round of both guns strikes the board, one sound a detonation";
}

TEST_F(ShootingRangeEntryPointTest, TheLeftHandFiresBothDoubleMadBarrelsBreaksItOpenAndReloads) {
    Play(Options());
    ASSERT_TRUE(errors.empty()) << errors.front();
    ASSERT_EQ(runs.count("DoubleMad"), 1u) << "the saved loadout's secondary gun waits in the holster";
    const GunRun& shotgun = runs["DoubleMad"];
    EXPECT_EQ(handOf["DoubleMad"], Smeltry::XRNode::LeftHand) << "drawn from the holster by the left grip";
    EXPECT_EQ(shotgun.ammoAtStart, 2);

    EXPECT_EQ(shotgun.sounds,
              Then(Then({"GRAB"}, Repeat("SHOOT", 2)), Then({"EJECT", "INSERT"}, Repeat("SHOOT", 2))));
    // Stops the test before the loop below indexes up to 3.
    ASSERT_EQ(shotgun.shotsLocalX.size(), 4u);
    // Takes the shots in pairs: 0 and 1 come before the reload, 2 and 3 after it. The second pair
    // shows that reloading starts again with the left barrel.
    for (std::size_t shot = 0; shot < 4; shot += 2) {
        EXPECT_LT(shotgun.shotsLocalX[shot], 0.0f) << "the left barrel first, shot " << shot;
        EXPECT_GT(shotgun.shotsLocalX[shot + 1], 0.0f) << "then the right, shot " << shot + 1;
    }
    // Only the first three values are compared, and begin() + 3 needs at least that many.
    ASSERT_GE(shotgun.ammoParameter.size(), 3u);
    EXPECT_EQ(std::vector<float>(shotgun.ammoParameter.begin(), shotgun.ammoParameter.begin() + 3),
              (std::vector<float>{0.5f, 0.0f, 0.0f}))
        << "a barrel a half, then empty, and nothing while broken open";
    EXPECT_TRUE(shotgun.magazineOutAfterEject) << "breaking it open throws both shells";
    EXPECT_NEAR(shotgun.breakAngleBeforeInsert, 66.0f, 0.01f) << "the barrels stood open until the hand-over";
    EXPECT_NEAR(shotgun.breakAngleAtEnd, 0.0f, 0.01f) << "and close again on the new shells";
    EXPECT_EQ(shotgun.reserveAtStart, 4);
    // One reload takes two shells from the four, and both are fired again, so the gun ends empty.
    EXPECT_EQ(shotgun.reserveAtEnd, 2);
    EXPECT_EQ(shotgun.ammoAtEnd, 0);
    EXPECT_TRUE(shotgun.heldAtEnd) << "the grip is still held";

    // Two shots, the opening, the new shells and two shots. The GRAB at the start brings no pulse,
    // so it is left out of the frame comparison too.
    EXPECT_EQ(shotgun.haptics, (std::vector<float>{1.0f, 1.0f, 0.4f, 0.5f, 1.0f, 1.0f}));
    EXPECT_EQ(shotgun.hapticFrames, FramesOf(shotgun, {"SHOOT", "EJECT", "INSERT"}));
}

TEST_F(ShootingRangeEntryPointTest, ARangeThatCannotBeSetUpLogsWhyAndTheSceneGoesOn) {
    // A content pack whose range names no rig for its player.
    const fs::path content = data / "content";
    // The recursive copy creates the content directory but not its missing parents, so data has to
    // exist first.
    fs::create_directories(data);
    fs::copy(fs::path(GRIMHOLLOW_SOURCE_DIR) / "content", content, fs::copy_options::recursive);
    const fs::path scene = content / "Game/Scenes/Examples/RangeGuns.smeltry";
    // The ordered type keeps the keys in file order, so the rewritten scene differs in content
    // only by the erased field. The temporary stream is closed by the end of this statement,
    // before the same file is opened for writing.
    nlohmann::ordered_json json = nlohmann::ordered_json::parse(std::ifstream(scene));
    json["objects"][0]["components"][0]["fields"].erase("playerRig");
    // The temporary stream flushes and closes at the end of the statement, so the file is complete
    // before Play loads it.
    std::ofstream(scene) << json.dump(2);
    RunOptions options = Options();
    options.contentPath = content.string();
    options.frames = 200;
    Play(options);

    // Exactly two errors are expected, the message and then its trace; stopping here also keeps
    // errors[1] in range.
    ASSERT_EQ(errors.size(), 2u) << ::testing::PrintToString(errors);
    EXPECT_NE(errors[1].find("ShootingRangeEntryPoint"), std::string::npos)
        << "then the stack trace: " << errors[1];
    // Without a gun behaviour Play skips its gun loop in each frame, so no run is ever created.
    EXPECT_TRUE(runs.empty()) << "no gun was made";
    EXPECT_FALSE(sessionBuilt);
}

// The range itself, opened on its own: its session hands the launch panel's loadout preview the
// range's gun models, and the player stands on the range's first node.
TEST_F(ShootingRangeEntryPointTest, TheRangeGivesItsSessionItsGunModelsAndStandsThePlayerOnItsFirstNode) {
    RunOptions options = Options();
    options.firstScene = "Game/Scenes/Range/Range";
    ASSERT_TRUE(BeginRun(options));
    // Both flags latch over the 300 frames, because the session and its services can turn up at
    // any step, and not necessarily together.
    bool library = false;
    bool placed = false;
    for (int frame = 0; frame < 300; ++frame) {
        Smeltry::Application::Step();
        const auto* entry = Smeltry::FindObjectOfType<ShootingRange::ShootingRangeEntryPoint>();
        const Gameplay::GameSession* session = entry != nullptr ? entry->Session() : nullptr;
        if (session == nullptr) continue;
        const Sockwell::DependencyContainer& container = session->DependencyContainer();
        const auto* models = container.GetDependency<Gameplay::WeaponRenderTargetLibraryAccessService>();
        library |= models != nullptr && models->Library() != nullptr;
        const auto* movement = container.GetDependency<Gameplay::PlayerMovementService>();
        // Both sides have to be non-null before they are compared; two null nodes would otherwise
        // count as the player being placed.
        placed |= movement != nullptr && entry->firstNode.Get() != nullptr &&
                  movement->CurrentNode() == entry->firstNode.Get();
    }
    const std::vector<std::string> logged = log.Errors();
    EXPECT_EQ(EndRun(), 0);
    EXPECT_TRUE(logged.empty()) << logged.front();
    EXPECT_TRUE(library) << "the range's gun-model library reaches its session";
    EXPECT_TRUE(placed) << "the player stands on the range's first node";
}

// The pointer opens the training course's launch panel: its cards preview the course's board and
// the two guns of the course's fixed loadout, not the player's own; the loadout card slides from one
// gun to the next with a pip for each.
TEST_F(ShootingRangeEntryPointTest, TheLaunchPanelPreviewsTheCoursesBoardAndItsFixedGuns) {
    RunOptions options = Options();
    options.firstScene = "Game/Scenes/Range/Range";
    options.inputScript =
        (fs::path(GRIMHOLLOW_SOURCE_DIR) / "content/Input/Scripts/RangeLaunchPanel.json").string();
    // Options has already made this call for the gun script, so it is repeated for the panel's
    // script.
    App::UseRunnerInputScript(options);
    ASSERT_TRUE(BeginRun(options));
    for (int frame = 0; frame < 260; ++frame) Smeltry::Application::Step();
    const auto* board = Smeltry::FindObjectOfType<Hub::Leaderboards::LeaderboardPreviewerButton>();
    const auto* loadout = Smeltry::FindObjectOfType<ShootingRange::ShootingRangeLoadoutPreviewerButton>();
    ASSERT_NE(board, nullptr);
    ASSERT_NE(loadout, nullptr);
    EXPECT_EQ(board->LeaderboardApiName(), "range_training");
    // A local list of gun ids that hides the fixture's map of the same name.
    std::vector<int> guns;
    for (const auto& slot : loadout->EquippedSlots()) {
        // The cast gives null for an empty slot or an item that is not a gun. Either becomes -1,
        // which shows up in the comparison below instead of crashing.
        const auto item = std::dynamic_pointer_cast<Save::GunInventoryItem>(slot->CurrentItem());
        guns.push_back(item != nullptr ? item->GunId() : -1);
    }
    EXPECT_EQ(guns, (std::vector<int>{5, 2})) << "the B250 and the DoubleMad";

    auto* card = Smeltry::FindObjectOfType<Hub::LoadoutPreviewAnimator>();
    ASSERT_NE(card, nullptr);
    const Hub::LoadoutPips* pips = card->pips.Get();
    const Hub::UI::CanvasAnimator* cardCanvas = card->canvasAnimator.Get();
    ASSERT_NE(pips, nullptr) << "the card has its pips";
    ASSERT_NE(cardCanvas, nullptr) << "the card has its own canvas to slide and fade";
    // The rectangle is used again after further steps, which could destroy the panel, so it is
    // held through a Ref whose Get() is tested each time.
    const Smeltry::Ref<Smeltry::RectTransform> cardRect(
        cardCanvas->GetTrellin()->GetComponent<Smeltry::RectTransform>());
    ASSERT_NE(cardRect.Get(), nullptr);
    std::vector<bool> pipsShown;
    for (const auto& pip : pips->pips)
        pipsShown.push_back(pip.Get() != nullptr && pip->GetTrellin()->ActiveSelf());
    EXPECT_EQ(pipsShown, (std::vector<bool>{true, true})) << "one pip per gun";
    EXPECT_EQ(pips->CurrentSelected(), 0);
    EXPECT_TRUE(card->IsCycling());
    // One cycle: two seconds on the first gun, the slide out, the second gun sliding in.
    const Smeltry::Ref<Hub::LoadoutPreviewAnimator> cardRef(card);
    // Starting from 0 and taking the minimum records movement to the left only; a card that moved
    // only to the right would leave 0 and fail the -30 check.
    float furthestOut = 0.0f;
    // The count has to cover the whole first change of gun yet stop before the next one, since the
    // card must be on slot 1 and at rest afterwards.
    for (int frame = 0; frame < 200 && cardRect.Get() != nullptr; ++frame) {
        Smeltry::Application::Step();
        if (cardRect.Get() != nullptr) furthestOut = std::min(furthestOut, cardRect->anchoredPosition().x);
    }
    ASSERT_NE(cardRef.Get(), nullptr);
    ASSERT_NE(cardRect.Get(), nullptr);
    EXPECT_EQ(cardRef->CurrentSlot(), 1);
    EXPECT_EQ(cardRef->pips->CurrentSelected(), 1) << "the pips follow the card";
    EXPECT_LT(furthestOut, -30.0f) << "the card slid aside between the guns";
    EXPECT_NEAR(cardRect->anchoredPosition().x, 0.0f, 1e-3f) << "and came back to rest";
    // Copied before EndRun, so that shutdown messages stay out of the check.
    const std::vector<std::string> logged = log.Errors();
    EXPECT_EQ(EndRun(), 0);
    EXPECT_TRUE(logged.empty()) << logged.front();
}

}  // namespace
}  // namespace Grimhollow
