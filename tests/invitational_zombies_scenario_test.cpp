/*
 * Plays one whole run of the invitational and gathers evidence of what its zombies do, then checks
 * it all after the run has ended. The evidence comes from two sides: rigs looked up by name on
 * each frame, and the audio engine's record, drained at intervals into a set of posted event ids.
 * The flags only ever turn from false to true, so a state that lasts a single frame still counts.
 * The save file is read last, for the task that the boss's kill completes.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "app/headless_runner.h"
#include "app/scripted_mission_player.h"
#include "app/scripted_player.h"
#include "combat/enemies/dunderkin_death_behaviour.h"
#include "combat/enemies/nav_mesh_navigator.h"
#include "combat/enemies/zombie_health.h"
#include "combat/enemies/zombie_rage_behaviour.h"
#include "combat/enemies/zombie_rig.h"
#include "core/config/wise_ids.h"
#include "core/loading/scene_loader.h"
#include "core/save/currency_wallet.h"
#include "core/save/inventory.h"
#include "core/save/save_game_data.h"
#include "engine/app/application.h"
#include "engine/audio/audio_engine.h"
#include "engine/scene/object_queries.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/transform.h"
#include "engine/scene/trellin.h"
#include "engine/testing/engine_fixture.h"
#include "mission/actions/mission_flow_actions.h"

namespace Grimhollow {
namespace {

namespace fs = std::filesystem;
using Gameplay::Enemies::ZombieRig;

// The sample bank's events these zombies post.
constexpr Smeltry::AudioId kFootstep = 3128859753u;
constexpr Smeltry::AudioId kDunderkinKilledLine = 1500006401u;
constexpr Smeltry::AudioId kBufferCall = 1500006403u;
constexpr Smeltry::AudioId kGetUp = 1500006404u;
constexpr Smeltry::AudioId kBossTransformRoar = 1500006405u;

// The invitational's trail and arena through the runner's code path: a new player's first run,
// the bundled script and the runner's marksman, watching what each of the zombies there does.
class InvitationalZombiesScenarioTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The folder is named after the process and the test, and emptied before use, so the run
        // starts as a new player with no save from elsewhere.
        data = fs::temp_directory_path() /
               ("grimhollow_invitational_zombies_" + std::to_string(::getpid()) + "_" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(data);
        fs::create_directories(data);
    }
    void TearDown() override { fs::remove_all(data); }

    // Takes the first rig whose object has exactly this name, or null when there is none. The loop
    // asks again on each frame rather than keeping the pointer, so it never holds on to a rig that
    // has since gone.
    static ZombieRig* Rig(const std::string& name) {
        for (ZombieRig* rig : Smeltry::FindObjectsOfType<ZombieRig>(true)) {
            if (rig->GetTrellin()->Name() == name) return rig;
        }
        return nullptr;
    }

    // The sound events posted since the last look, added to `posted`.
    static void CollectPosted(std::set<Smeltry::AudioId>& posted) {
        // The record holds other kinds of calls as well; only posted events are taken. The set
        // folds repeats together, so it tells whether an event was posted, not how often.
        for (const Smeltry::AudioRecordEntry& entry : Smeltry::AudioEngine::Record()) {
            if (entry.call == Smeltry::AudioCall::Posted) posted.insert(entry.id);
        }
        // Emptying the record is what makes the next call see new entries only, and it keeps the
        // record from growing through the whole run.
        Smeltry::AudioEngine::ClearRecord();
    }

    fs::path data;
    Smeltry::Testing::LogCapture log;
};

TEST_F(InvitationalZombiesScenarioTest, EachOfTheInvitationalsZombiesDoesWhatItsKindDoes) {
    RunOptions options;
    options.dataPath = (data / "save").string();
    options.mission = "Game/Configs/Missions/Invitational.asset.json";
    options.inputScript =
        (fs::path(GRIMHOLLOW_SOURCE_DIR) / "content/Input/Scripts/InvitationalMission.json").string();
    App::UseRunnerInputScript(options);
    ASSERT_TRUE(BeginRun(options));
    Gameplay::ScriptedMissionPlayer marksman;
    std::set<Smeltry::AudioId> posted;
    bool ended = false;
    bool pathWalked = false;
    bool enraged = false;
    bool sleeperLayDown = false;
    bool sleeperBarHidden = false;
    bool dunderkinWithoutCoolShots = false;
    bool dunderkinKilled = false;
    bool feeGiven = false;
    // At most 10,800 frames, 150 seconds at 72 a second, so a run that gets stuck ends in a failed
    // assertion.
    for (int frame = 0; frame < 72 * 150 && !ended; ++frame) {
        Smeltry::Application::Step();
        marksman.Tick();
        // A new player's wallet is empty: the boss room's fee is put in it, so the paid door opens.
        if (const auto* paywall = Smeltry::FindObjectOfType<Gameplay::NavNodes::Actions::PaywallAction>(true);
            !feeGiven && paywall != nullptr) {
            // The flag is set only where the fee is paid: frames before the paywall exists keep
            // trying, and later ones cannot pay twice.
            Save::SaveGameData::Instance()->Inventory().CurrencyWallet().Adjust(paywall->EntryFee());
            feeGiven = true;
        }
        // Entries wait in the record between drains, so looking at frames 0, 20, 40 and so on
        // loses nothing.
        if (frame % 20 == 0) CollectPosted(posted);
        if (ZombieRig* walker = Rig("WalkerA");
            walker != nullptr && walker->GetTrellin()->ActiveInHierarchy()) {
            // The navigator, its destination and the rage component may each be null, and each is
            // tested before use; a missing one just leaves its flag as it was.
            const auto* navigator =
                walker->GetTrellin()->GetComponentInChildren<Gameplay::Enemies::NavMeshNavigator>();
            const Smeltry::Transform* goal = navigator != nullptr ? navigator->Destination() : nullptr;
            // One frame with the object named "Fence" as the goal is enough; later goals, the
            // player among them, do not undo it.
            pathWalked = pathWalked || (goal != nullptr && goal->GetTrellin()->Name() == "Fence");
            const auto* rage =
                walker->GetTrellin()->GetComponentInChildren<Gameplay::Enemies::ZombieRageBehaviour>();
            enraged = enraged || (rage != nullptr && rage->IsEnraged());
        }
        // A dead sleeper is left out, so lying down or losing its bar in death cannot pass for
        // playing dead.
        if (ZombieRig* sleeper = Rig("Sleeper");
            sleeper != nullptr && sleeper->GetTrellin()->ActiveInHierarchy() && !sleeper->Data().IsDead()) {
            sleeperLayDown = sleeperLayDown || sleeper->Data().IsKnockedDown;
            // ActiveSelf asks about the bar's own switch. The rig is already known to be active
            // here, so false means that the bar itself was turned off.
            const Smeltry::Transform* bar = sleeper->GetTransform()->Find("HealthBar");
            sleeperBarHidden = sleeperBarHidden || (bar != nullptr && !bar->GetTrellin()->ActiveSelf());
        }
        // Unlike the other two this one is not required to be active or alive, because its death
        // is one of the things looked for.
        if (ZombieRig* dunderkin = Rig("Dunderkin"); dunderkin != nullptr) {
            dunderkinWithoutCoolShots = dunderkinWithoutCoolShots || dunderkin->Data().CannotGenerateCss;
            dunderkinKilled = dunderkinKilled || dunderkin->Data().IsDead();
        }
        ended = Smeltry::SceneManager::GetSceneByPath("Game/Scenes/Cutscenes/Gh100Complete").IsValid() &&
                !Core::Loading::SceneLoader::IsChangingScene();
    }
    // Picks up what was posted since the last drain: a loop that ends at frame 1234 drained last
    // at 1220, and the final 14 frames' events would otherwise be missing. It has to come before
    // EndRun, while the audio engine is still up with the run.
    CollectPosted(posted);
    EXPECT_EQ(EndRun(), 0) << ::testing::PrintToString(log.Errors());
    ASSERT_TRUE(ended) << "the run reached the invitational's ending";
    EXPECT_TRUE(pathWalked) << "WalkerA set off along the trail's path rather than straight at the player";
    EXPECT_TRUE(posted.contains(kBufferCall)) << "the buffer called";
    EXPECT_TRUE(enraged) << "the buffer's call enraged WalkerA";
    EXPECT_TRUE(sleeperLayDown) << "the sleeper lay on the ground";
    EXPECT_TRUE(sleeperBarHidden) << "its health bar hidden while it played dead";
    EXPECT_TRUE(posted.contains(kGetUp)) << "it got up as it woke";
    EXPECT_TRUE(dunderkinWithoutCoolShots) << "without a Dunderkin perk its hits start no cool shot";
    EXPECT_TRUE(dunderkinKilled);
    EXPECT_TRUE(posted.contains(WiseIds::EVENTS::PLAY_UI_DUNDERKINPENALTY)) << "its kill cost time";
    EXPECT_TRUE(posted.contains(kDunderkinKilledLine)) << "and Quillmere said so";
    EXPECT_TRUE(posted.contains(kFootstep)) << "the walkers' steps";
    EXPECT_TRUE(posted.contains(kBossTransformRoar)) << "Dravik roared as he changed form";
    // Read after EndRun. The id is looked for anywhere in the text, so the check does not depend
    // on how the save is laid out.
    std::ifstream file(data / "save/platform/cloud/1001/save.json");
    std::stringstream text;
    text << file.rdbuf();
    EXPECT_NE(text.str().find("5b0d9e37-c2a8-4f61-9d4e-a17f3c62e8b9"), std::string::npos)
        << "Dravik's kill completed the task that names him";
}

}  // namespace
}  // namespace Grimhollow
