/*
 * Steps the headless game through the invitational, once with the boss room's fee paid and once
 * with an empty wallet, and checks where each run ends and what it leaves in the save data. Both
 * tests share one fixture, which gives them a data folder of their own and a log capture. Each
 * loop steps the application, ticks the scripted marksman and samples the live scene into local
 * flags, because what it looks for is not there on every frame. EndRun comes before the first
 * assertion on the outcome, so a fatal failure there cannot leave the run open.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/headless_runner.h"
#include "app/scripted_mission_player.h"
#include "app/scripted_player.h"
#include "combat/enemies/special/zombie_boss_behaviour.h"
#include "core/config/achievement.h"
#include "core/loading/scene_loader.h"
#include "core/save/achievements_data.h"
#include "core/save/collection_item.h"
#include "core/save/currency_wallet.h"
#include "core/save/inventory.h"
#include "core/save/player_stats.h"
#include "core/save/save_game_data.h"
#include "engine/app/application.h"
#include "engine/scene/object_queries.h"
#include "engine/scene/scene_manager.h"
#include "engine/testing/engine_fixture.h"
#include "mission/actions/mission_flow_actions.h"

namespace Grimhollow {
namespace {

namespace fs = std::filesystem;
using Config::AchievementType;

// The invitational through the runner's code path: the bundled script and the runner's marksman
// play a new player's first run of it, trophies on the way and Dravik at the end.
class ZombieBossBehaviourScenarioTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id and the test's name keep runs side by side out of each other's saves;
        // clearing the folder first drops what an older process with the same id may have left.
        data = fs::temp_directory_path() /
               ("grimhollow_invitational_" + std::to_string(::getpid()) + "_" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(data);
        fs::create_directories(data);
    }
    void TearDown() override { fs::remove_all(data); }

    // rfind with position 0 can match only at the start of a line, so this is a starts-with test:
    // "Dravik killed: " finds "Dravik killed: weakpoint" but not a line that has those words
    // further in.
    bool Logged(const std::string& prefix) const {
        for (const std::string& line : log.Messages(Smeltry::LogType::Log)) {
            if (line.rfind(prefix, 0) == 0) return true;
        }
        return false;
    }

    // An achievement without an entry counts as not earned, so expecting false holds both for a
    // missing entry and for an incomplete one.
    static bool Earned(AchievementType type) {
        Save::AchievementDataEntry* entry =
            Save::SaveGameData::Instance()->AchievementsData().TryGetAchievementDataEntry(type);
        return entry != nullptr && entry->IsCompleted();
    }

    // A new player's wallet is empty: the boss room's fee is put in it as the mission's scene comes,
    // so the paid door opens. False until then.
    static bool GiveTheBossRoomsFee() {
        const auto* paywall = Smeltry::FindObjectOfType<Gameplay::NavNodes::Actions::PaywallAction>(true);
        if (paywall == nullptr) return false;
        // The amount comes from the paywall itself, so the test follows the scene's fee. Each call
        // adds it again: the caller has to stop after the first true.
        Save::SaveGameData::Instance()->Inventory().CurrencyWallet().Adjust(paywall->EntryFee());
        return true;
    }

    fs::path data;
    Smeltry::Testing::LogCapture log;
};

TEST_F(ZombieBossBehaviourScenarioTest,
       DravikKilledAtTheEndOfTheInvitationalReachesTheAchievementsWithTheTrophies) {
    RunOptions options;
    options.dataPath = (data / "save").string();
    options.mission = "Game/Configs/Missions/Invitational.asset.json";
    options.inputScript =
        (fs::path(GRIMHOLLOW_SOURCE_DIR) / "content/Input/Scripts/InvitationalMission.json").string();
    App::UseRunnerInputScript(options);
    ASSERT_TRUE(BeginRun(options));
    Gameplay::ScriptedMissionPlayer marksman;
    // A first completion ends in the invitational's own cutscene rather than the summary.
    bool ended = false;
    bool earnedAtTheEnd = false;
    int trophiesAtTheEnd = -1;
    int armoursBroken = 0;
    bool changedForm = false;
    bool feeGiven = false;
    // The bound is 10,800 frames, 150 seconds at 72 frames a second; a mission that stalls leaves
    // `ended` false instead of looping forever.
    for (int frame = 0; frame < 72 * 150 && !ended; ++frame) {
        Smeltry::Application::Step();
        marksman.Tick();
        // Tried on each frame until the paywall exists, then never again, so the wallet gets the
        // fee once.
        if (!feeGiven) feeGiven = GiveTheBossRoomsFee();
        // Both values are overwritten while the boss can be found and left alone when he cannot,
        // so the last ones seen outlive him.
        if (const auto* dravik = Smeltry::FindObjectOfType<Gameplay::Enemies::ZombieBossBehaviour>(true)) {
            armoursBroken = dravik->TimesArmorBroken();
            changedForm = dravik->HasChangedForm();
        }
        // The cutscene's scene can be valid while the change to it is still going on; the ending
        // counts once both conditions hold.
        ended = Smeltry::SceneManager::GetSceneByPath("Game/Scenes/Cutscenes/Gh100Complete").IsValid() &&
                !Core::Loading::SceneLoader::IsChangingScene();
        // Read in the very frame the ending is seen, which shows that the kill and the trophies
        // were recorded by then and not just during shutdown.
        if (ended) {
            earnedAtTheEnd = Earned(AchievementType::DravikDefeated);
            trophiesAtTheEnd =
                Save::SaveGameData::Instance()->PlayerStats().BestAmountOfTrophiesCollectedInGH100();
        }
    }
    const bool trophiesEarned = Earned(AchievementType::InvitationalTrophies);
    const bool kept =
        Save::SaveGameData::Instance()->Inventory().IsItemInCollection(Save::CollectionItem::PeloranTrophy3);
    EXPECT_EQ(EndRun(), 0) << ::testing::PrintToString(log.Errors());
    ASSERT_TRUE(ended) << "the run reached the invitational's ending";
    EXPECT_TRUE(Logged("Dravik killed: ")) << "the log names the boss's end";
    EXPECT_EQ(armoursBroken, 3) << "each in a standee's slow motion, a dodge opening it to a head hit";
    EXPECT_TRUE(changedForm) << "he fell in his second form";
    // The earlier check on "Dravik killed: " passes for whatever cause follows it; this longer
    // prefix pins the cause.
    EXPECT_TRUE(Logged("Dravik killed: weakpoint")) << "shot down through the weak points it opened";
    EXPECT_TRUE(Logged("The mission ended: Completed"));
    EXPECT_TRUE(earnedAtTheEnd) << "DravikDefeated reached the achievements";
    EXPECT_FALSE(Earned(AchievementType::DravikNotDefeated));
    EXPECT_EQ(trophiesAtTheEnd, 3) << "the run's trophies counted";
    EXPECT_TRUE(trophiesEarned);
    EXPECT_TRUE(kept) << "the trophy task kept the trophies in the collection";
    // Opened after EndRun, so the check is on what the finished run left on disk.
    std::ifstream file(data / "save/platform/cloud/1001/save.json");
    std::stringstream text;
    text << file.rdbuf();
    const std::string saved = text.str();
    const std::string key = "\"bestAmountOfTrophiesCollectedInGh100\"";
    const std::size_t at = saved.find(key);
    ASSERT_NE(at, std::string::npos);
    // The search starts behind the key because the key holds digits too: from its start the first
    // hit would be the 1 of "Gh100", while from its end it is the stored count.
    const std::size_t value = saved.find_first_of("0123456789", at + key.size());
    EXPECT_EQ(saved.substr(value, 1), "3") << "the save keeps the count";
}

using PaywallActionScenarioTest = ZombieBossBehaviourScenarioTest;

// With nothing in the wallet the boss room's paid door stays shut: the free door leads to the
// practice way out, which marks the run as practice and goes home without fighting Dravik, ending
// nothing, so no later run inherits the mark.
TEST_F(PaywallActionScenarioTest, TheFreeDoorOfTheInvitationalsBossRoomIsAPracticeRunBackToTheHub) {
    // The set-up matches the first test's; what differs is that the loop below never gives the
    // fee.
    RunOptions options;
    options.dataPath = (data / "save").string();
    options.mission = "Game/Configs/Missions/Invitational.asset.json";
    options.inputScript =
        (fs::path(GRIMHOLLOW_SOURCE_DIR) / "content/Input/Scripts/InvitationalMission.json").string();
    App::UseRunnerInputScript(options);
    ASSERT_TRUE(BeginRun(options));
    Gameplay::ScriptedMissionPlayer marksman;
    bool markedPractice = false;
    bool home = false;
    bool dravikFought = false;
    for (int frame = 0; frame < 72 * 150 && !home; ++frame) {
        Smeltry::Application::Step();
        marksman.Tick();
        // Kept once seen, since the mark is expected to be gone by the time the hub is up and a
        // single look at the end would miss it.
        markedPractice =
            markedPractice || Save::SaveGameData::Instance()->CurrentSessionData().IsPracticeRun();
        // Finding the boss is not enough to call him fought; his object has to be active in the
        // scene on at least one frame.
        if (const auto* dravik = Smeltry::FindObjectOfType<Gameplay::Enemies::ZombieBossBehaviour>())
            dravikFought = dravikFought || dravik->GetTrellin()->ActiveInHierarchy();
        home = Smeltry::SceneManager::GetSceneByPath("Game/Scenes/Hub/Hub").IsValid() &&
               !Core::Loading::SceneLoader::IsChangingScene();
    }
    // Read at the hub, before EndRun. Together with the flag kept in the loop it shows the mark
    // being set and then cleared, which neither value shows alone.
    const bool stillMarked = Save::SaveGameData::Instance()->CurrentSessionData().IsPracticeRun();
    const int wallet = Save::SaveGameData::Instance()->Inventory().CurrencyWallet().Amount();
    EXPECT_EQ(EndRun(), 0) << ::testing::PrintToString(log.Errors());
    ASSERT_TRUE(home) << "the practice way out leads to the hub";
    EXPECT_TRUE(markedPractice) << "the run through the free door was a practice run";
    EXPECT_FALSE(stillMarked) << "left without an ending, the mark goes with it";
    EXPECT_FALSE(dravikFought) << "the boss room stayed shut";
    // The prefix stops before the result, so an ending of whatever kind would be caught.
    EXPECT_FALSE(Logged("The mission ended: ")) << "the practice run records nothing";
    EXPECT_EQ(wallet, 0) << "nothing was charged";
}

}  // namespace
}  // namespace Grimhollow
