#pragma once

#include <map>
#include <string>

#include "engine/audio/audio_engine.h"

// The bank descriptions in content/Audio/: what one declares, read and checked against the banks
// already loaded. Only the sound engine uses it.
namespace Smeltry::detail {

struct EventInfo {
    std::string name;
    double duration = 0.0;
    std::string bank;
    // Posting it stops everything that plays, as a stop-all action event does.
    bool stopsAll = false;
};

struct GroupInfo {
    std::string name;
    std::map<AudioId, std::string> values;
    std::map<std::string, AudioId, std::less<>> byName;
    std::string bank;
};

struct ParameterInfo {
    std::string name;
    float defaultValue = 0.0f;
    std::string bank;
};

// Every loaded bank's declarations, or one bank's.
struct BankTables {
    std::map<AudioId, EventInfo> events;
    std::map<AudioId, GroupInfo> stateGroups;
    std::map<AudioId, GroupInfo> switchGroups;
    std::map<AudioId, ParameterInfo> parameters;
};

// Reads one bank description. Throws ContentException naming the field when it is malformed or
// declares an id that it or a loaded bank (in `loaded`) already declares.
BankTables ParseBank(const std::string& file, const std::string& text, const BankTables& loaded);

}  // namespace Smeltry::detail
