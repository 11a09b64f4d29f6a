#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/event/event.h"

namespace Smeltry {

struct RemoteConfigSettings;

// How a fetch ended, in the numbering the game's services report.
enum class ConfigRequestStatus : std::int32_t { None = 0, Failed = 1, Success = 2, Pending = 3 };

struct ConfigResponse {
    ConfigRequestStatus status = ConfigRequestStatus::None;
};

// The application's remote configuration: a fetch answers on a later frame, in the input phase,
// through FetchCompleted; reads give the values of the last successful fetch, or the caller's
// default for a key that is missing or holds another type. A configuration file that cannot be
// read or is not a JSON object makes the fetch fail (logged); the earlier values stay.
class RemoteConfigService {
  public:
    static void FetchConfigs();
    static Event<const ConfigResponse&>& FetchCompleted();

    static bool HasKey(const std::string& key);
    static bool GetBool(const std::string& key, bool defaultValue = false);
    static std::int64_t GetLong(const std::string& key, std::int64_t defaultValue = 0);
    static double GetDouble(const std::string& key, double defaultValue = 0.0);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");

    // Takes `text` as the configuration's values when it is a JSON object (what a fetch does with
    // the file it reads); false, with the values kept, otherwise.
    static bool ApplyConfigText(std::string_view text);

    // The file later fetches read (empty: none).
    static void UseConfigFile(const std::string& path);
    // Makes later fetches fail (or not).
    static void SetFailure(bool fails);
    // Fetches whose answers have not arrived yet.
    static int PendingCount();
};

namespace detail {
void CreateRemoteConfigService(const RemoteConfigSettings& settings);
void DestroyRemoteConfigService();
}  // namespace detail

}  // namespace Smeltry
