/*
 * Keeps the tournament's state from two sources: remote config says whether one is running, its
 * texts, pass code and missions, and the save data holds the code the player entered and whether
 * they turned it on. A completed fetch updates the first and then compares it with the second in
 * UpdateTournamentStatus. Entering a code goes through the same comparison before the tournament
 * is enabled. Listeners hear of a successful fetch and of enabled-state changes through separate
 * events.
 */
#include "hub/tournament_service.h"

#include <algorithm>
#include <exception>

#include "core/config/mission_config.h"
#include "core/save/save_game_data.h"
#include "engine/data/json_utility.h"
#include "engine/object/debug.h"

namespace Grimhollow::Hub {

std::vector<TournamentMissionData> TournamentService::ReadTournamentMissions(const std::string& json) {
    TournamentMissionList list;
    // A missing "Items" leaves what was there: this marker tells it from an empty list.
    list.Items.push_back({"\n", false});
    try {
        Smeltry::JsonUtility::FromJsonOverwrite(json, list);
    } catch (const std::exception& e) {
        Smeltry::Debug::LogError(std::string("The tournament's mission list cannot be read: ") + e.what());
        return {};
    }
    // The marker survives only when the JSON has no "Items", as with the "{}" default used for a
    // missing setting. An empty "Items" array clears it and returns an empty list without an
    // error.
    if (list.Items.size() == 1 && list.Items.front().missionId == "\n") {
        Smeltry::Debug::LogError("The tournament's mission list has no \"Items\".");
        return {};
    }
    // The explicit move is needed because a member of a local object is not moved by a plain
    // return.
    return std::move(list.Items);
}

TournamentService::TournamentService() {
    // Subscribed before the first fetch is started, so that its response cannot arrive unheard.
    fetchCompleted = Smeltry::RemoteConfigService::FetchCompleted().Subscribe(
        this, &TournamentService::HandleRemoteConfigFetchComplete);
    FetchConfigs();
}

void TournamentService::FetchConfigs() {
    Smeltry::RemoteConfigService::FetchConfigs();
}

void TournamentService::HandleRemoteConfigFetchComplete(const Smeltry::ConfigResponse& response) {
    currentRequestStatus = response.status;
    // A failed fetch changes only the request status. The values of the last successful one stay,
    // and OnFetchComplete is not raised.
    if (response.status != RemoteConfigRequestStatus::Success) return;
    using Smeltry::RemoteConfigService;
    isTournamentAvailable = RemoteConfigService::GetBool(TOURNAMENT_ACTIVE_ID, false);
    // With no active tournament the texts and missions keep their earlier values, so
    // isTournamentAvailable has to be checked before they are relied on.
    if (isTournamentAvailable) {
        tournamentName = RemoteConfigService::GetString(TOURNAMENT_NAME_ID);
        alternateTournamentName = RemoteConfigService::GetString(ALTERNATE_TOURNAMENT_NAME_ID);
        tournamentDescription = RemoteConfigService::GetString(TOURNAMENT_DESCRIPTION_ID);
        tournamentPassCode = RemoteConfigService::GetString(TOURNAMENT_PASS_CODE_ID);
        tournamentMissionData =
            ReadTournamentMissions(RemoteConfigService::GetString(TOURNAMENT_MISSION_JSON_ID, "{}"));
    }
    UpdateTournamentStatus();
    OnFetchComplete.Invoke();
}

void TournamentService::UpdateTournamentStatus() {
    if (!isTournamentAvailable) return;
    Save::SaveGameData* save = Save::SaveGameData::Instance();
    // The saved code is compared again after each successful fetch, so a changed pass code makes
    // an earlier entry stop matching.
    hasCorrectPassCode = save->OptionsData().RemoteConfigTournamentCode() == tournamentPassCode;
    isTournamentEnabled = save->OptionsData().CurrentTournamentEnabled();
    save->Save();
}

bool TournamentService::GetIsMissionActiveInTournament(const Config::MissionConfig* missionConfig) const {
    if (missionConfig == nullptr || !IsUserParticipating()) return false;
    // A mission listed twice counts as active if either entry with its id is active.
    return std::any_of(tournamentMissionData.begin(), tournamentMissionData.end(),
                       [missionConfig](const TournamentMissionData& mission) {
                           return mission.isActive &&
                                  mission.missionId == missionConfig->MissionTournamentId();
                       });
}

bool TournamentService::InputPassCode(const std::string& code) {
    // The code is saved even if it is wrong. The status update must come next, because it sets
    // hasCorrectPassCode, which TrySetTournamentEnabled reads.
    Save::SaveGameData::Instance()->OptionsData().SetRemoteConfigTournamentCode(code);
    UpdateTournamentStatus();
    return TrySetTournamentEnabled(true);
}

// Returns the state the tournament ends up in, not whether the request succeeded, so turning it
// off also returns false.
bool TournamentService::TrySetTournamentEnabled(bool shouldEnable) {
    if (!shouldEnable) {
        // Disabling twice stops here, before the save and the event.
        if (!isTournamentEnabled) {
            Smeltry::Debug::LogError("Tournament is already disabled.");
            return false;
        }
        isTournamentEnabled = false;
    } else if (isTournamentAvailable && hasCorrectPassCode) {
        isTournamentEnabled = true;
    } else {
        Smeltry::Debug::LogError(
            "Unable to enable the tournament. Make sure tournament is active and code is correct.");
        // A refused request also switches off a tournament that was on, and that result is saved
        // and announced like any other.
        isTournamentEnabled = false;
    }
    Save::SaveGameData* save = Save::SaveGameData::Instance();
    save->OptionsData().SetCurrentTournamentEnabled(isTournamentEnabled);
    save->Save();
    OnTournamentEnabledChanged.Invoke(isTournamentEnabled);
    return isTournamentEnabled;
}

}  // namespace Grimhollow::Hub
