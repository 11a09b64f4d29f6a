/*
 * Checks the two hub actions that make characters speak: the comment on the mission just played,
 * and the onboarding talk. The fixture seeds two online leaderboards from a file, registers one
 * dialogue pool per kind of comment and injects the services into a character. Tests then place a
 * mission summary in the session, execute an action, run frames and compare the audio events
 * posted. The onboarding fixture builds on this one and adds a second character and an animated
 * guide. Time advances at 8 frames to the second, which the frame counts rely on.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "core/config/mission_config.h"
#include "core/save/mission_summary_info.h"
#include "core/save/save_game_data.h"
#include "engine/animation/animation_clip.h"
#include "engine/animation/animation_player.h"
#include "engine/animation/playback_layer.h"
#include "engine/animation/playback_state.h"
#include "engine/online/online_service.h"
#include "foundation/di/dependency_container.h"
#include "hub/npc/hub_npc_dialogue.h"
#include "hub/npc/hub_return_dialogue_action.h"
#include "hub/npc/play_on_boarding_dialogue_action.h"
#include "hub/tournament_service.h"
#include "story/dialogue/dialogue_test_support.h"

namespace Grimhollow::Hub {
namespace {

namespace fs = std::filesystem;
using Dialogue::Testing::kLineA;
using Dialogue::Testing::kLineB;
using Tarsk::Utils::AsyncActions::ActionContext;

constexpr std::uint32_t kNoPbEvent = 1003;

// Raises the flag once the awaited task is done, so a test can poll for the end of a coroutine.
// The flag must outlive the run.
Smeltry::Task<> Drive(Smeltry::Task<> run, bool* finished) {
    co_await std::move(run);
    *finished = true;
}

// One character whose leaderboard pool speaks line 1 (event A), its new-best pool line 2 (event B)
// and its no-best pool a line of event C; the online board "quarry" holds 11 faster players and
// "canyon" 50, all of them ahead of the player's 100 s.
class HubDialogueActionsTest : public Dialogue::Testing::DialogueFixture {
  protected:
    Smeltry::ApplicationSettings MakeSettings() const override {
        Smeltry::ApplicationSettings s = DialogueFixture::MakeSettings();
        s.online.seedFile = seed.string();
        return s;
    }
    void SetUp() override {
        // The seed file has to exist before the base set-up, because the settings above name it.
        WriteSeed();
        DialogueFixture::SetUp();
        const std::pair<const char*, std::uint32_t> lines[] = {
            {"Board", kLineA}, {"NewPb", kLineB}, {"NoPb", kNoPbEvent}};
        // Each line gets an id derived from its event, so distinct events give distinct ids: 1003
        // becomes 23. The initial delay of 0 leaves no extra wait before the line.
        for (const auto& [name, event] : lines) {
            Write(std::string("Game/Dialogue/") + name + ".asset.json",
                  R"({"type": "DialogueLinesConfig", "fields": {"dialogueLines": [{"id": )" +
                      std::to_string(event - 980) + R"(, "akEvent": {"value": )" + std::to_string(event) +
                      R"(}, "initialDelay": 0}]}})");
        }
        pools = Load<Config::DialoguePoolCollection>(
            "Game/Dialogue/Hub.asset.json", R"({"type": "DialoguePoolCollection", "fields": {"pools": [
                {"dialoguePoolId": "VeskaraLeaderboard", "sourceLineConfigs": [{"path": "Game/Dialogue/Board.asset.json"}]},
                {"dialoguePoolId": "VeskaraNewPb", "sourceLineConfigs": [{"path": "Game/Dialogue/NewPb.asset.json"}]},
                {"dialoguePoolId": "VeskaraNoPb", "sourceLineConfigs": [{"path": "Game/Dialogue/NoPb.asset.json"}]}]}})");
        ASSERT_NE(pools, nullptr);
        service->RegisterPools(pools);
        tournament = std::make_unique<TournamentService>();
        container = std::make_unique<Sockwell::DependencyContainer>();
        // The container is given bare pointers; the service and the tournament stay owned by the
        // fixture.
        container->Add(service.get());
        container->Add(tournament.get());
        veskara = Smeltry::Trellin::Create("Veskara")->AddComponent<HubNpcDialogue>();
        veskara->leaderboardPoolId = Dialogue::DialoguePoolId::VeskaraLeaderboard;
        veskara->newPbPoolId = Dialogue::DialoguePoolId::VeskaraNewPb;
        veskara->noPbPoolId = Dialogue::DialoguePoolId::VeskaraNoPb;
        container->InjectTo(veskara);
        bool online = false;
        // Start-up completes through a callback, so frames are run until it has reported; the
        // leaderboard writes below wait in the same way.
        Smeltry::OnlineService::Initialize().OnComplete([&](const auto&) { online = true; });
        ASSERT_TRUE(RunUntil([&] { return online; }, 10));
        // Enters the player's own 100 on both boards, which is what the ranks in the tests rest
        // on. The attached data is an empty span, built from a valid address with length 0.
        for (const char* board : {"quarry", "canyon"}) {
            const std::uint8_t none = 0;
            bool written = false;
            Smeltry::OnlineService::WriteLeaderboardEntry(board, 100, std::span<const std::uint8_t>(&none, 0))
                .OnComplete([&](const auto&) { written = true; });
            ASSERT_TRUE(RunUntil([&] { return written; }, 10));
        }
        // Drops whatever was posted during set-up, so the tests start from an empty record.
        Smeltry::AudioEngine::ClearRecord();
    }
    void TearDown() override {
        // The session outlives the test and its summary points at a config owned by missions, so
        // the summary is taken out before the configs are destroyed.
        Save::SaveGameData::Instance()->CurrentSessionData().SetLastPlayedMissionSummary(nullptr);
        // The container goes before the tournament it points to.
        container.reset();
        tournament.reset();
        missions.clear();
        DialogueFixture::TearDown();
        fs::remove(seed);
    }
    void WriteSeed() const {
        std::string boards;
        for (const auto& [name, others] : {std::pair<const char*, int>{"quarry", 11}, {"canyon", 50}}) {
            std::string rows;
            // Scores run upwards from 10, and lower is better: quarry holds 10 to 20 and canyon 10
            // to 59, all below 100. The player is therefore 12th on the first board and 51st on
            // the second.
            for (int i = 0; i < others; ++i) {
                rows += std::string(rows.empty() ? "" : ",") + R"({"userId": )" + std::to_string(3000 + i) +
                        R"(, "readableId": "p)" + std::to_string(i) + R"(", "score": )" +
                        std::to_string(10 + i) + "}";
            }
            boards += std::string(boards.empty() ? "" : ",") + "\"" + name +
                      R"(": {"order": "LowerIsBetter", "entries": [)" + rows + "]}";
        }
        std::ofstream(seed) << R"({"leaderboards": {)" << boards << "}}";
    }
    // The summary the end of a mission leaves for the hub.
    std::shared_ptr<LevelSummary::MissionSummaryInfo> Returned(
        const std::string& board, bool newBest,
        Gameplay::EndMissionReason reason = Gameplay::EndMissionReason::Completed, bool tutorial = false) {
        auto mission = std::make_unique<Config::MissionConfig>();
        mission->leaderboardApiName = board;
        mission->isTutorial = tutorial;
        auto summary = std::make_shared<LevelSummary::MissionSummaryInfo>();
        summary->SetMissionConfig(mission.get());
        summary->SetEndMissionReason(reason);
        summary->SetPreviousBestTime(120.0f);
        // Against the previous best of 120, a run of 100 is an improvement and one of 130 is not.
        summary->SetThisRunTime(newBest ? 100.0f : 130.0f);
        // The summary was given only a pointer to the config, so the fixture keeps the config
        // alive until tear-down.
        missions.push_back(std::move(mission));
        Save::SaveGameData::Instance()->CurrentSessionData().SetLastPlayedMissionSummary(summary);
        return summary;
    }
    // Executes a fresh return action on an object of its own and lets the board answer; the events
    // posted, in order.
    std::vector<std::uint32_t> Comment() {
        Smeltry::AudioEngine::ClearRecord();
        // A new object for each call means the action itself can't remember an earlier comment;
        // only the summary carries that over.
        Smeltry::Trellin* object = Smeltry::Trellin::Create("HubReturn");
        auto* action = object->AddComponent<HubReturnDialogueAction>();
        action->npcDialogues = {veskara};
        container->InjectTo(action);
        ActionContext context;
        action->Exec(context);
        // 24 frames, or 3 s, for the leaderboard reply and the line that follows it.
        RunFrames(8 * 3);
        // Read after the frames have run, since the object may be switched off only once the reply
        // is in.
        lastActive = object->ActiveSelf();
        std::vector<std::uint32_t> events;
        for (const auto& post : Posts()) events.push_back(post.second);
        return events;
    }

    // The test's name is part of the file name, so different tests running at the same time do not
    // overwrite each other's seed.
    fs::path seed = fs::temp_directory_path() /
                    ("grimhollow_hub_return_" +
                     std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".json");
    Config::DialoguePoolCollection* pools = nullptr;
    std::unique_ptr<TournamentService> tournament;
    std::unique_ptr<Sockwell::DependencyContainer> container;
    std::vector<std::unique_ptr<Config::MissionConfig>> missions;
    HubNpcDialogue* veskara = nullptr;
    bool lastActive = true;
};

TEST_F(HubDialogueActionsTest, ANewBestIsCommentedByTheBoardPlaceUpToRankFiftyOrAsANewBest) {
    struct Case {
        const char* board;
        bool boardAnswers;
        std::uint32_t heard;
    };
    const Case cases[] = {
        {"quarry", true, kLineA},   // rank 12: a major placement
        {"canyon", true, kLineB},   // rank 51: just a new best
        {"quarry", false, kLineB},  // no answer from the board
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.board) + (c.boardAnswers ? "" : " offline"));
        // Set for each case, so an earlier case's failure setting does not carry over.
        Smeltry::OnlineService::SetFailure(Smeltry::OnlineOperation::ReadLeaderboard, !c.boardAnswers);
        // A new best in each case, so only the board's reply decides which pool is heard.
        const auto summary = Returned(c.board, true);
        EXPECT_EQ(Comment(), std::vector<std::uint32_t>{c.heard});
        EXPECT_TRUE(summary->HasPlayedHubReturnAudio());
        EXPECT_FALSE(lastActive) << "the action puts itself away once it has spoken";
        RunFrames(8 * 2);
    }
    // The last case leaves the failure switched on, and later tests would inherit it.
    Smeltry::OnlineService::SetFailure(Smeltry::OnlineOperation::ReadLeaderboard, false);
}

TEST_F(HubDialogueActionsTest, EachCompletedResultIsCommentedOnceAndOtherRunsNotAtAll) {
    // 130 against a best of 120 selects the pool for runs without a new best.
    Returned("quarry", false);
    EXPECT_EQ(Comment(), std::vector<std::uint32_t>{kNoPbEvent});
    RunFrames(8 * 2);
    // Nothing new was put in the session, so the second visit finds the summary already marked as
    // commented.
    EXPECT_TRUE(Comment().empty()) << "the same summary on the next hub visit";
    // These runs all carry a new best, so the silence can only come from the end reason or the
    // tutorial flag. The summary must stay unmarked and the action's object active.
    for (const auto& [reason, tutorial] : {std::pair{Gameplay::EndMissionReason::Died, false},
                                           {Gameplay::EndMissionReason::Practice, false},
                                           {Gameplay::EndMissionReason::Completed, true}}) {
        const auto summary = Returned("quarry", true, reason, tutorial);
        EXPECT_TRUE(Comment().empty());
        EXPECT_FALSE(summary->HasPlayedHubReturnAudio());
        EXPECT_TRUE(lastActive);
    }
    Save::SaveGameData::Instance()->CurrentSessionData().SetLastPlayedMissionSummary(nullptr);
    EXPECT_TRUE(Comment().empty()) << "no run yet";
}

// The onboarding character with a 0.5 s start pose, a 3 s talk and a closing pose; Veskara and
// Quillmere say lines 1 and 2 after 1 s and a further 0.5 s.
class PlayOnBoardingDialogueActionTest : public HubDialogueActionsTest {
  protected:
    void SetUp() override {
        HubDialogueActionsTest::SetUp();
        quillmere = Smeltry::Trellin::Create("Quillmere")->AddComponent<HubNpcDialogue>();
        container->InjectTo(quillmere);
        player = Smeltry::Trellin::Create("Guide")->AddComponent<Smeltry::AnimationPlayer>();
        Smeltry::Trellin* object = Smeltry::Trellin::Create("Onboarding");
        // Kept inactive while the fields are filled in, so that activation finds the component
        // fully configured; the start pose is expected right after it, before Exec.
        object->SetActive(false);
        action = object->AddComponent<PlayOnBoardingDialogueAction>();
        action->torvelComponent = player;
        action->onBoardingStartingAnimation = Clip("Waiting", 0.5f, true);
        action->onBoardingAnimation = Clip("Talk", 3.0f);
        action->onBoardingEndAnimation = Clip("Done", 1.0f, true);
        PlayOnBoardingDialogueAction::DialogueInfo first;
        first.line = {1};
        first.playbackDelay = 1.0f;
        first.dialogueLineTarget = veskara;
        PlayOnBoardingDialogueAction::DialogueInfo second;
        second.line = {2};
        second.playbackDelay = 0.5f;
        second.dialogueLineTarget = quillmere;
        action->dialogues = {first, second};
        object->SetActive(true);
    }
    void TearDown() override {
        clips.clear();
        HubDialogueActionsTest::TearDown();
    }
    // The fixture owns the clips. The returned pointer stays valid as the vector grows, because
    // only the owning pointers move.
    Smeltry::AnimationClip* Clip(const char* name, float length, bool loop = false) {
        auto clip = std::make_unique<Smeltry::AnimationClip>();
        clip->SetName(name);
        clip->SetLength(length);
        clip->SetLooping(loop);
        clips.push_back(std::move(clip));
        return clips.back().get();
    }
    // Gives an empty string when the first layer is not playing a clip, so a comparison fails
    // rather than dereferencing null.
    std::string Current() const {
        const auto* state = dynamic_cast<const Smeltry::ClipState*>(player->Layer(0)->CurrentState());
        return state != nullptr && state->Clip() != nullptr ? state->Clip()->Name() : "";
    }

    std::vector<std::unique_ptr<Smeltry::AnimationClip>> clips;
    HubNpcDialogue* quillmere = nullptr;
    Smeltry::AnimationPlayer* player = nullptr;
    PlayOnBoardingDialogueAction* action = nullptr;
};

TEST_F(PlayOnBoardingDialogueActionTest, TheLinesComeAfterTheirDelaysAndTheTalkEndsWithTheActing) {
    std::vector<int> requests;
    for (HubNpcDialogue* npc : {veskara, quillmere}) {
        // Records the frame of each request rather than of the sound, so the delays are measured
        // without any delay in the playback itself.
        subscriptions.push_back(npc->OnStartDialogue.Add(
            [&requests](const Dialogue::DialogueLine&) { requests.push_back(Smeltry::Time::frameCount()); }));
    }
    EXPECT_EQ(Current(), "Waiting");
    bool finished = false;
    const int start = Smeltry::Time::frameCount();
    Drive(action->Exec(ActionContext()), &finished).Forget(flows);
    // No frame has run since Exec was called, so the talk has to begin immediately.
    EXPECT_EQ(Current(), "Talk");
    ASSERT_TRUE(RunUntil([&] { return finished; }, 8 * 5));
    EXPECT_EQ(Current(), "Done");
    // 1 s is 8 frames and 0.5 s is 4 more, giving 8 and 12.
    EXPECT_EQ(requests, (std::vector<int>{start + 8, start + 12}))
        << "each line is requested after its delay, counted from the request before it";
    // 3 s at 8 frames each is 24, twice as long as the last line's request took, so the talk clip
    // sets the end.
    EXPECT_EQ(Smeltry::Time::frameCount() - start, 24) << "done when the 3 s talk ends";

    finished = false;
    // No frames are run after this call: the repeated Exec has to finish at once instead of
    // starting the talk again.
    Drive(action->Exec(ActionContext()), &finished).Forget(flows);
    EXPECT_TRUE(finished) << "once per life";
}

}  // namespace
}  // namespace Grimhollow::Hub
