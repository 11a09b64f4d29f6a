#pragma once

#include <string>
#include <vector>

#include "engine/event/event.h"
#include "engine/object/object.h"
#include "engine/object/type_macro.h"

namespace Grimhollow::Config {
class MissionConfig;
}

namespace Grimhollow::Hub {

enum class RemoteConfigRequestStatus { None, Success, Failed };

// The tournament event of the remote configuration. Stands in for the front end's service over
// plain state: what the last fetch delivered is set by whoever fetches.
class TournamentService final : public Smeltry::Object {
    SMELTRY_TYPE(TournamentService, Smeltry::Object)

  public:
    struct FetchedEvent {
        bool activated = false;
        std::string name;
        std::string alternateName;
        std::string description;
        std::string code;
        std::vector<std::string> missionGuids;
    };

    static void FetchConfigs() { ++fetchRequests; }
    static int FetchRequests() { return fetchRequests; }

    void SetFetchResult(RemoteConfigRequestStatus status, FetchedEvent event);

    RemoteConfigRequestStatus CurrentRequestStatus() const { return currentRequestStatus; }
    bool IsTournamentAvailable() const { return isTournamentAvailable; }
    bool HasCorrectPassCode() const { return hasCorrectPassCode; }
    bool IsTournamentEnabled() const { return isTournamentEnabled; }
    const std::string& TournamentName() const { return fetched.name; }
    const std::string& TournamentDescription() const { return fetched.description; }
    const std::string& AlternateTournamentName() const { return fetched.alternateName; }

    bool GetIsMissionActiveInTournament(const Config::MissionConfig* missionConfig) const;
    bool InputPassCode(const std::string& code);
    bool TrySetTournamentEnabled(bool enabled);

    Smeltry::Event<bool> OnTournamentEnabledChanged;
    // Raised once a fetch has delivered the event's values.
    Smeltry::Event<> OnFetchComplete;

  private:
    void RefreshStatus();

    static inline int fetchRequests = 0;
    RemoteConfigRequestStatus currentRequestStatus = RemoteConfigRequestStatus::None;
    FetchedEvent fetched;
    bool isTournamentAvailable = false;
    bool hasCorrectPassCode = false;
    bool isTournamentEnabled = false;
};

}  // namespace Grimhollow::Hub
