#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/remoteconfig/remote_config_service.h"

namespace Smeltry::Testing {

// Later fetches of the remote configuration answer with `json`, kept as a file in `folder`.
inline void UseRemoteConfig(const std::filesystem::path& folder, const std::string& json) {
    const std::filesystem::path file = folder / "remote_config.json";
    std::ofstream(file, std::ios::trunc) << json;
    RemoteConfigService::UseConfigFile(file.string());
}

}  // namespace Smeltry::Testing
