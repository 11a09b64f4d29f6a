/*
 * Chooses one comment for the last mission played and has a random character speak it. Exec starts
 * CommentAsync and does not wait for it. The coroutine leaves early when there is nothing to
 * comment on, answers a run without a new best time straight away, and otherwise asks the
 * leaderboard before choosing between two pools. Once a result has been handled, the action's own
 * object is switched off.
 */
#include "hub/npc/hub_return_dialogue_action.h"

#include <memory>
#include <optional>
#include <string>

#include "core/config/mission_config.h"
#include "core/platform/leaderboards_api.h"
#include "core/save/mission_summary_info.h"
#include "core/save/save_game_data.h"
#include "engine/math/random.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/trellin.h"
#include "hub/npc/hub_npc_dialogue.h"
#include "hub/tournament_service.h"

namespace Grimhollow::Hub {

void HubReturnDialogueAction::Describe(Smeltry::TypeBuilder<HubReturnDialogueAction>& t) {
    t.Inject("tournamentService", &HubReturnDialogueAction::tournamentService);
    t.Field("npcDialogues", &HubReturnDialogueAction::npcDialogues);
    t.Field("majorLeaderboardPlacementThreshold",
            &HubReturnDialogueAction::majorLeaderboardPlacementThreshold);
}

void HubReturnDialogueAction::Exec(Tarsk::Utils::AsyncActions::ActionContext&) {
    CommentAsync().Forget(this);
}

// Null comes back for an empty list and also when the chosen reference no longer finds its
// character, so callers check the result.
HubNpcDialogue* HubReturnDialogueAction::RandomCharacter() const {
    if (npcDialogues.empty()) return nullptr;
    return npcDialogues[static_cast<std::size_t>(
                            Smeltry::Random::Range(0, static_cast<int>(npcDialogues.size())))]
        .Get();
}

Smeltry::Task<> HubReturnDialogueAction::CommentAsync() {
    const std::shared_ptr<LevelSummary::MissionSummaryInfo> summary =
        Save::SaveGameData::Instance()->CurrentSessionData().LastPlayedMissionSummary();
    if (summary == nullptr || summary->HasPlayedHubReturnAudio()) co_return;
    const Config::MissionConfig* mission = summary->MissionConfig();
    if (mission == nullptr || mission->IsTutorial() ||
        summary->EndMissionReason() != Gameplay::EndMissionReason::Completed)
        co_return;
    // Marked before the request is awaited, so a second Exec in the meantime stops at the check
    // above. The early exits before this leave the summary unmarked.
    summary->SetHasPlayedHubReturnAudio(true);
    if (!summary->HasNewBestTime()) {
        if (HubNpcDialogue* npc = RandomCharacter()) npc->PlayNoPbDialogue();
        GetTrellin()->SetActive(false);
        co_return;
    }
    const TournamentService* tournament = tournamentService.Get();
    const std::string board = tournament != nullptr && tournament->GetIsMissionActiveInTournament(mission)
                                  ? mission->EventLeaderboardApiName()
                                  : mission->LeaderboardApiName();
    const std::optional<Platform::Leaderboard> answer = co_await Platform::LeaderboardsApi::GetLeaderboard(
        Platform::LeaderboardRequest(board, Platform::LeaderboardRequestType::GlobalAtUser, 1));
    bool majorPlacement = false;
    // Without an answer the placement stays ordinary and the new-best line is spoken.
    if (answer.has_value()) {
        for (const Platform::LeaderboardEntry& entry : answer->Entries()) {
            // The threshold itself counts: with 50, rank 50 is a major placement and rank 51 is
            // not.
            if (entry.Rank() <= majorLeaderboardPlacementThreshold) majorPlacement = true;
        }
    }
    if (HubNpcDialogue* npc = RandomCharacter()) {
        if (majorPlacement) {
            npc->PlayLeaderboardDialogue();
        } else {
            npc->PlayNewPbDialogue();
        }
    }
    GetTrellin()->SetActive(false);
}

}  // namespace Grimhollow::Hub
