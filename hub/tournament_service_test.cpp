/*
 * Checks how the tournament service turns a fetched remote configuration, together with the code
 * and choice in the save, into its answers. A test writes the configuration as JSON into a
 * temporary folder, builds a service, whose constructor starts a fetch, and runs one frame for the
 * answer to arrive. Later answers need the new text fed first and the fetch started after it. The
 * save is one static instance shared by fixture and service, so options set before the service is
 * built act like choices from an earlier session.
 */
#include "hub/tournament_service.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/config/content_library.h"
#include "core/config/mission_config.h"
#include "core/register_types.h"
#include "core/save/save_game_data.h"
#include "engine/data/asset_database.h"
#include "engine/remoteconfig/remote_config_service.h"
#include "engine/testing/engine_fixture.h"
#include "engine/testing/remote_config_feed.h"
#include "engine/testing/temporary_directory.h"
#include "foundation/register_types.h"
#include "hub/register_types.h"

namespace Grimhollow::Hub {
namespace {

constexpr const char* kQuarry = "Game/Configs/Missions/Quarry.asset.json";

// A new game in a folder of the test's own, the bundled Quarry, and the remote configuration fed
// from a file.
class TournamentServiceTest : public Smeltry::Testing::EngineFixture {
  protected:
    // Points the persistent data at the test's own folder, so saves written here never mix with a
    // real one.
    Smeltry::ApplicationSettings MakeSettings() const override {
        Smeltry::ApplicationSettings s = EngineFixture::MakeSettings();
        s.persistentDataPath = folder->Path().string();
        return s;
    }
    void SetUp() override {
        // Made before the base set-up, because MakeSettings dereferences it.
        folder = std::make_unique<Smeltry::Testing::TemporaryDirectory>("grimhollow_tournament");
        EngineFixture::SetUp();
        RegisterFoundationTypes();
        RegisterCoreTypes();
        RegisterHubTypes();
        // The save instance is static and could otherwise carry options from one test into the
        // next.
        Save::SaveGameData::ResetInstance();
        auto* library = dynamic_cast<Config::ContentLibrary*>(
            Smeltry::AssetDatabase::LoadAtPath("Game/Configs/ContentLibrary.asset.json"));
        ASSERT_NE(library, nullptr);
        Save::SaveGameData::Instance()->NewGame(*library);
        quarry = dynamic_cast<Config::MissionConfig*>(Smeltry::AssetDatabase::LoadAtPath(kQuarry));
        ASSERT_NE(quarry, nullptr);
        // QuarryListed writes this id into the mission list; an empty one would leave the lookups
        // nothing meaningful to match.
        ASSERT_FALSE(quarry->MissionTournamentId().empty());
    }
    // Undoes the set-up in reverse: the folder goes last because the engine's settings name it as
    // the data path.
    void TearDown() override {
        Save::SaveGameData::ResetInstance();
        EngineFixture::TearDown();
        folder.reset();
    }

    // The event with the given switch and mission list; "EventMissions" is left out when empty.
    void Feed(bool activated, const std::string& missionsJson) {
        // The closing brace is left off until the end so that the mission list can still be
        // appended. `missionsJson` goes in as it is, so it must be a complete JSON value.
        std::string json = std::string(R"({"EventActivated": )") + (activated ? "true" : "false") +
                           R"(, "EventName": "Night Shift", "AltEventName": "Night Cup",
                                "EventDescription": "After dark", "EventCode": "NIGHT")";
        if (!missionsJson.empty()) json += R"(, "EventMissions": )" + missionsJson;
        Smeltry::Testing::UseRemoteConfig(folder->Path(), json + "}");
    }
    void FetchAndAnswer() {
        // Fetching is static and names no service, so a test with two of them makes one request
        // here and whichever are alive hear the answer.
        TournamentService::FetchConfigs();
        RunFrames(1);
    }
    std::string QuarryListed(bool active) const {
        // The list is JSON text inside a JSON string, hence the outer quotes and the backslashes,
        // which raw literals pass through unchanged. With `active` false it decodes to "other"
        // active and Quarry's id inactive, so an answer taken from the wrong entry would fail the
        // test.
        return std::string(
                   R"("{\"Items\": [{\"missionId\": \"other\", \"isActive\": true}, {\"missionId\": \")") +
               quarry->MissionTournamentId() + R"(\", \"isActive\": )" + (active ? "true" : "false") +
               R"(}]}")";
    }
    static Save::OptionsData& Options() { return Save::SaveGameData::Instance()->OptionsData(); }
    // Asks only whether the file exists, not when it was written; call ForgetSave just before the
    // step whose saving is in question.
    bool SaveWritten() const {
        return std::filesystem::exists(Save::SaveGameData::Instance()->SaveFilePath());
    }
    // Removing a file that is not there returns false without throwing, so this works whether or
    // not anything was saved.
    void ForgetSave() const { std::filesystem::remove(Save::SaveGameData::Instance()->SaveFilePath()); }

    std::unique_ptr<Smeltry::Testing::TemporaryDirectory> folder;
    Config::MissionConfig* quarry = nullptr;
};

TEST_F(TournamentServiceTest, TheRightCodeWhileTheEventIsOnTakesPartAndCountsItsActiveMissions) {
    Feed(true, QuarryListed(true));
    auto service = std::make_unique<TournamentService>();
    int fetched = 0;
    // Added after construction but before the frame, which is early enough to count the
    // constructor's own fetch.
    const Smeltry::Subscription heard = service->OnFetchComplete.Add([&] { ++fetched; });
    RunFrames(1);
    ASSERT_EQ(fetched, 1) << "the construction's own fetch";
    EXPECT_EQ(service->CurrentRequestStatus(), RemoteConfigRequestStatus::Success);
    EXPECT_TRUE(service->IsTournamentAvailable());
    EXPECT_EQ(service->TournamentName(), "Night Shift");
    EXPECT_EQ(service->AlternateTournamentName(), "Night Cup");
    EXPECT_FALSE(service->GetIsMissionActiveInTournament(quarry)) << "no code yet";

    ForgetSave();
    // The right code also switches the saved choice on and writes the save; no call to
    // TrySetTournamentEnabled is needed.
    EXPECT_TRUE(service->InputPassCode("NIGHT"));
    EXPECT_TRUE(SaveWritten());
    EXPECT_TRUE(Options().CurrentTournamentEnabled());
    EXPECT_TRUE(service->IsUserParticipating());
    EXPECT_TRUE(service->GetIsMissionActiveInTournament(quarry));

    // Only Quarry's flag differs from the first feed, so the false answer below comes from the
    // flag and not from the code or the choice.
    Feed(true, QuarryListed(false));
    FetchAndAnswer();
    EXPECT_FALSE(service->GetIsMissionActiveInTournament(quarry)) << "listed but not active";
    EXPECT_FALSE(service->InputPassCode("night")) << "codes compare ordinally";
}

TEST_F(TournamentServiceTest, TheEventSwitchedOffEndsTakingPartAtOnceAndKeepsTheChoiceAndTexts) {
    Options().SetRemoteConfigTournamentCode("NIGHT");
    Options().SetCurrentTournamentEnabled(true);
    Feed(true, QuarryListed(true));
    auto service = std::make_unique<TournamentService>();
    RunFrames(1);
    ASSERT_TRUE(service->GetIsMissionActiveInTournament(quarry)) << "re-derived from the save";

    // The different name is there to be ignored: were texts taken while the event is off, the name
    // would become "Other".
    Smeltry::Testing::UseRemoteConfig(folder->Path(), R"({"EventActivated": false, "EventName": "Other"})");
    ForgetSave();
    FetchAndAnswer();
    EXPECT_FALSE(service->IsUserParticipating());
    EXPECT_FALSE(service->GetIsMissionActiveInTournament(quarry));
    EXPECT_TRUE(Options().CurrentTournamentEnabled()) << "kept for the next event";
    EXPECT_FALSE(SaveWritten()) << "the status is only saved while the event is on";
    EXPECT_EQ(service->TournamentName(), "Night Shift") << "texts stay while the event is off";

    // The same code counted as correct before; it is refused now because the event is off.
    EXPECT_FALSE(service->InputPassCode("NIGHT"));
    EXPECT_TRUE(
        log.Contains("Unable to enable the tournament. Make sure tournament is active and code is correct."));
}

TEST_F(TournamentServiceTest, AFailedFetchSetsTheStatusOnlyAndRaisesNothing) {
    Feed(true, QuarryListed(true));
    auto service = std::make_unique<TournamentService>();
    RunFrames(1);
    int fetched = 0;
    const Smeltry::Subscription heard = service->OnFetchComplete.Add([&] { ++fetched; });
    Smeltry::RemoteConfigService::SetFailure(true);
    // If this text were applied it would switch the event off, so availability staying true shows
    // that a failed fetch changes no event data.
    Feed(false, "");
    FetchAndAnswer();
    EXPECT_EQ(service->CurrentRequestStatus(), RemoteConfigRequestStatus::Failed);
    EXPECT_TRUE(service->IsTournamentAvailable());
    EXPECT_EQ(fetched, 0);
}

TEST_F(TournamentServiceTest, DisablingTwiceLogsTheErrorAndSavesNothing) {
    Feed(true, QuarryListed(true));
    Options().SetRemoteConfigTournamentCode("NIGHT");
    auto service = std::make_unique<TournamentService>();
    RunFrames(1);
    ASSERT_TRUE(service->TrySetTournamentEnabled(true));
    // False here goes with a disable that works, so the result reads as the resulting state, not
    // as success. The second call returns false too and is told apart by its error.
    EXPECT_FALSE(service->TrySetTournamentEnabled(false));
    ForgetSave();
    int changes = 0;
    const Smeltry::Subscription heard = service->OnTournamentEnabledChanged.Add([&](bool) { ++changes; });
    EXPECT_FALSE(service->TrySetTournamentEnabled(false));
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"Tournament is already disabled."});
    EXPECT_FALSE(SaveWritten());
    EXPECT_EQ(changes, 0);
}

// A mission list that cannot be read gives no missions and one error; the rest of the event applies.
TEST_F(TournamentServiceTest, AMalformedMissionListGivesNoMissionsAndTheEventStillApplies) {
    // Each text breaks the shape differently: not JSON, no "Items", a number as id, an object
    // where the array belongs, and an array at the top.
    const char* cases[] = {
        R"("not json")",
        R"("{\"Other\": []}")",
        R"("{\"Items\": [{\"missionId\": 5, \"isActive\": true}]}")",
        R"("{\"Items\": {\"missionId\": \"quarry\"}}")",
        R"("[1, 2]")",
    };
    Options().SetRemoteConfigTournamentCode("NIGHT");
    Options().SetCurrentTournamentEnabled(true);
    for (const char* missions : cases) {
        SCOPED_TRACE(missions);
        Feed(true, missions);
        // Built anew for each case and destroyed at the end of the pass, so one service reads the
        // list and exactly one error is expected.
        auto service = std::make_unique<TournamentService>();
        int fetched = 0;
        const Smeltry::Subscription heard = service->OnFetchComplete.Add([&] { ++fetched; });
        log.Clear();
        RunFrames(1);
        EXPECT_EQ(log.Errors().size(), 1u);
        EXPECT_EQ(fetched, 1);
        EXPECT_TRUE(service->IsUserParticipating());
        EXPECT_EQ(service->TournamentName(), "Night Shift");
        EXPECT_TRUE(service->TournamentMissions().empty());
        EXPECT_FALSE(service->GetIsMissionActiveInTournament(quarry));
    }
}

TEST_F(TournamentServiceTest, ADestroyedServiceHearsNoLaterFetch) {
    Feed(true, QuarryListed(true));
    auto kept = std::make_unique<TournamentService>();
    auto gone = std::make_unique<TournamentService>();
    RunFrames(1);
    // Both construction fetches are answered by now, so the next answer tests the destroyed
    // service's subscription: left in place, it would call into freed memory.
    gone.reset();
    int fetched = 0;
    const Smeltry::Subscription heard = kept->OnFetchComplete.Add([&] { ++fetched; });
    FetchAndAnswer();
    EXPECT_EQ(fetched, 1);
}

}  // namespace
}  // namespace Grimhollow::Hub
