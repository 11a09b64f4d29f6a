#pragma once

#include <string>

#include "engine/reflect/type_macro.h"
#include "engine/runtime/object.h"

namespace Grimhollow::Config {
class MissionConfig;
}

namespace Grimhollow::Hub {

// The tournament event of the remote configuration. Stands in for the front end's service: no
// tournament is ever running, so no mission is part of one.
class TournamentService final : public Smeltry::Object {
    SMELTRY_TYPE(TournamentService, Smeltry::Object)

  public:
    bool GetIsMissionActiveInTournament(const Config::MissionConfig* missionConfig) const {
        (void)missionConfig;
        return false;
    }
    const std::string& AlternateTournamentName() const { return alternateTournamentName; }

  private:
    std::string alternateTournamentName;
};

}  // namespace Grimhollow::Hub
