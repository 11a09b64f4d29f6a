#include "hub/tournament_service.h"

#include <algorithm>

#include "core/config/mission_config.h"
#include "core/save/save_game_data.h"
#include "engine/object/debug.h"

namespace Grimhollow::Hub {

void TournamentService::SetFetchResult(RemoteConfigRequestStatus status, FetchedEvent event) {
    currentRequestStatus = status;
    if (status != RemoteConfigRequestStatus::Success) return;
    fetched = std::move(event);
    isTournamentAvailable = fetched.activated;
    RefreshStatus();
    OnFetchComplete.Invoke();
}

void TournamentService::RefreshStatus() {
    if (!isTournamentAvailable) return;
    Save::OptionsData& options = Save::SaveGameData::Instance()->OptionsData();
    hasCorrectPassCode = options.RemoteConfigTournamentCode() == fetched.code;
    isTournamentEnabled = options.CurrentTournamentEnabled();
    Save::SaveGameData::Instance()->Save();
}

bool TournamentService::GetIsMissionActiveInTournament(const Config::MissionConfig* missionConfig) const {
    if (missionConfig == nullptr || !hasCorrectPassCode || !isTournamentAvailable || !isTournamentEnabled) {
        return false;
    }
    return std::find(fetched.missionGuids.begin(), fetched.missionGuids.end(), missionConfig->Guid()) !=
           fetched.missionGuids.end();
}

bool TournamentService::InputPassCode(const std::string& code) {
    Save::SaveGameData::Instance()->OptionsData().SetRemoteConfigTournamentCode(code);
    RefreshStatus();
    return TrySetTournamentEnabled(true);
}

bool TournamentService::TrySetTournamentEnabled(bool enabled) {
    bool next = enabled;
    if (enabled) {
        if (!isTournamentAvailable || !hasCorrectPassCode) {
            Smeltry::Debug::Log(
                "Unable to enable the tournament. Make sure tournament is active and code is correct.");
            next = false;
        }
    } else if (!isTournamentEnabled) {
        Smeltry::Debug::Log("Tournament is already disabled.");
        return false;
    }
    isTournamentEnabled = next;
    Save::SaveGameData::Instance()->OptionsData().SetCurrentTournamentEnabled(next);
    Save::SaveGameData::Instance()->Save();
    OnTournamentEnabledChanged.Invoke(next);
    return next;
}

}  // namespace Grimhollow::Hub
