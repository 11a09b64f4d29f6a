// Feeds arbitrary bytes to the remote configuration as its text, then reads the tournament's keys
// and its mission list from it, and reads the bytes as a mission list too: nothing may throw or
// crash, a refused text keeps the values before it, and a mission list either reads or gives none.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/register_types.h"
#include "engine/app/register_engine_types.h"
#include "engine/object/debug.h"
#include "engine/remoteconfig/remote_config_service.h"
#include "foundation/register_types.h"
#include "hub/tournament_service.h"

namespace {

using Grimhollow::Hub::TournamentService;
using Smeltry::RemoteConfigService;

void Boot() {
    Smeltry::Debug::SetPrintLevel(Smeltry::LogLevel::None);
    Smeltry::RegisterEngineTypes();
    Grimhollow::RegisterFoundationTypes();
    Grimhollow::RegisterCoreTypes();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool booted = (Boot(), true);
    (void)booted;
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (!RemoteConfigService::ApplyConfigText(R"({"EventName": "before"})")) std::abort();
    const bool applied = RemoteConfigService::ApplyConfigText(text);
    if (!applied && RemoteConfigService::GetString(TournamentService::TOURNAMENT_NAME_ID) != "before")
        std::abort();
    (void)RemoteConfigService::GetBool(TournamentService::TOURNAMENT_ACTIVE_ID);
    (void)RemoteConfigService::GetString(TournamentService::ALTERNATE_TOURNAMENT_NAME_ID);
    (void)RemoteConfigService::GetString(TournamentService::TOURNAMENT_DESCRIPTION_ID);
    (void)RemoteConfigService::GetString(TournamentService::TOURNAMENT_PASS_CODE_ID);
    (void)RemoteConfigService::GetLong(TournamentService::TOURNAMENT_PASS_CODE_ID);
    (void)RemoteConfigService::GetDouble(TournamentService::TOURNAMENT_ACTIVE_ID);
    (void)TournamentService::ReadTournamentMissions(
        RemoteConfigService::GetString(TournamentService::TOURNAMENT_MISSION_JSON_ID, "{}"));
    (void)TournamentService::ReadTournamentMissions(text);
    return 0;
}
