#pragma once

#include <string>
#include <vector>

#include "engine/event/event.h"
#include "engine/object/object.h"
#include "engine/object/type_macro.h"
#include "engine/reflect/type_registry.h"
#include "engine/remoteconfig/remote_config_service.h"

namespace Grimhollow::Config {
class MissionConfig;
}

namespace Grimhollow::Hub {

// The status of the last fetch as the remote configuration reports it.
using RemoteConfigRequestStatus = Smeltry::ConfigRequestStatus;

// One mission of the event as the remote configuration lists it.
struct TournamentMissionData {
    std::string missionId;
    bool isActive = false;

    static void Describe(Smeltry::TypeBuilder<TournamentMissionData>& t) {
        t.Field("missionId", &TournamentMissionData::missionId);
        t.Field("isActive", &TournamentMissionData::isActive);
    }
};

// The text of "EventMissions": one object whose "Items" are the event's missions.
struct TournamentMissionList {
    std::vector<TournamentMissionData> Items;

    static void Describe(Smeltry::TypeBuilder<TournamentMissionList>& t) {
        t.Field("Items", &TournamentMissionList::Items);
    }
};

// The tournament event of the remote configuration: what the last successful fetch switched on,
// named and listed, and whether the player, by the code and choice kept in the save, takes part.
// Every instance hears every fetch while it lives.
class TournamentService final : public Smeltry::Object {
    SMELTRY_TYPE(TournamentService, Smeltry::Object)

  public:
    static constexpr const char* TOURNAMENT_ACTIVE_ID = "EventActivated";
    static constexpr const char* TOURNAMENT_NAME_ID = "EventName";
    static constexpr const char* ALTERNATE_TOURNAMENT_NAME_ID = "AltEventName";
    static constexpr const char* TOURNAMENT_DESCRIPTION_ID = "EventDescription";
    static constexpr const char* TOURNAMENT_PASS_CODE_ID = "EventCode";
    static constexpr const char* TOURNAMENT_MISSION_JSON_ID = "EventMissions";

    // Listens to the remote configuration and starts a fetch.
    TournamentService();

    static void FetchConfigs();
    // The missions of an "EventMissions" text; a text that is not the list's shape logs one error
    // and gives none.
    static std::vector<TournamentMissionData> ReadTournamentMissions(const std::string& json);

    RemoteConfigRequestStatus CurrentRequestStatus() const { return currentRequestStatus; }
    bool IsTournamentAvailable() const { return isTournamentAvailable; }
    bool HasCorrectPassCode() const { return hasCorrectPassCode; }
    bool IsTournamentEnabled() const { return isTournamentEnabled; }
    bool IsUserParticipating() const {
        return hasCorrectPassCode && isTournamentAvailable && isTournamentEnabled;
    }
    const std::string& TournamentName() const { return tournamentName; }
    const std::string& AlternateTournamentName() const { return alternateTournamentName; }
    const std::string& TournamentDescription() const { return tournamentDescription; }
    const std::vector<TournamentMissionData>& TournamentMissions() const { return tournamentMissionData; }

    bool GetIsMissionActiveInTournament(const Config::MissionConfig* missionConfig) const;
    bool InputPassCode(const std::string& code);
    bool TrySetTournamentEnabled(bool shouldEnable);
    void UpdateTournamentStatus();

    Smeltry::Event<> OnFetchComplete;
    Smeltry::Event<bool> OnTournamentEnabledChanged;

  private:
    void HandleRemoteConfigFetchComplete(const Smeltry::ConfigResponse& response);

    RemoteConfigRequestStatus currentRequestStatus = RemoteConfigRequestStatus::None;
    bool isTournamentAvailable = false;
    bool hasCorrectPassCode = false;
    bool isTournamentEnabled = false;
    std::string tournamentName;
    std::string alternateTournamentName;
    std::string tournamentDescription;
    std::string tournamentPassCode;
    std::vector<TournamentMissionData> tournamentMissionData;
    Smeltry::Subscription fetchCompleted;
};

}  // namespace Grimhollow::Hub
