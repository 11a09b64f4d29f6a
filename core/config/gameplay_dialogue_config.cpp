/*
 * Decides event by event whether chatter is spoken, with a chance that falls after speech and
 * climbs after silence. Loading indexes the configs by event type, and Init rebuilds that index
 * and resets the chances. A lookup then hands out a pointer into eventConfigs, so CheckChance
 * changes the stored record itself. The index holds positions: after configs are added, removed or
 * reordered, Init must run before the next lookup.
 */
#include "core/config/gameplay_dialogue_config.h"

#include <algorithm>

#include "engine/math/random.h"
#include "engine/object/exceptions.h"
#include "engine/reflect/type_registry.h"

namespace Grimhollow::Config {

void GameplayDialogueConfig::EventConfig::Describe(Smeltry::TypeBuilder<EventConfig>& t) {
    t.Field("eventType", &EventConfig::eventType);
    t.Field("initialChancePercentage", &EventConfig::initialChancePercentage);
    t.Field("chanceIncreasePercentage", &EventConfig::chanceIncreasePercentage);
    t.Field("chanceDecreasePercentage", &EventConfig::chanceDecreasePercentage);
    t.Field("currentChance", &EventConfig::currentChance);
}

bool GameplayDialogueConfig::EventConfig::CheckChance(bool arcadeMode) {
    const float roll = Smeltry::Random::Range(0.0f, 100.0f);
    // With the default steps a chance of 20 drops to 0 on success, since 20 - 50 is clamped, and
    // the next roll fails and lifts it to 10.
    if (roll < currentChance) {
        const float decrease = arcadeMode ? chanceDecreasePercentage * 2 : chanceDecreasePercentage;
        currentChance = std::clamp(currentChance - decrease, 0.0f, 100.0f);
        return true;
    }
    currentChance = std::clamp(currentChance + chanceIncreasePercentage, 0.0f, 100.0f);
    return false;
}

void GameplayDialogueConfig::Describe(Smeltry::TypeBuilder<GameplayDialogueConfig>& t) {
    t.Field("eventConfigs", &GameplayDialogueConfig::eventConfigs);
}

void GameplayDialogueConfig::Init() {
    eventConfigsDictionary.clear();
    for (std::size_t i = 0; i < eventConfigs.size(); ++i) {
        // A skipped duplicate keeps its old currentChance, which lookups never reach.
        if (eventConfigsDictionary.contains(eventConfigs[i].eventType)) continue;
        eventConfigs[i].Init();
        eventConfigsDictionary.emplace(eventConfigs[i].eventType, i);
    }
}

bool GameplayDialogueConfig::TryGetEventConfig(Dialogue::DialoguePoolId eventType, EventConfig*& config) {
    auto it = eventConfigsDictionary.find(eventType);
    config = it == eventConfigsDictionary.end() ? nullptr : &eventConfigs[it->second];
    return config != nullptr;
}

void GameplayDialogueConfig::OnAfterDeserialize() {
    eventConfigsDictionary.clear();
    for (std::size_t i = 0; i < eventConfigs.size(); ++i) {
        const auto type = eventConfigs[i].eventType;
        if (!eventConfigsDictionary.emplace(type, i).second) {
            // Emptied before the throw, so no partly filled index is left to answer lookups.
            eventConfigsDictionary.clear();
            throw Smeltry::ArgumentException("An item with the same key has already been added. Key: " +
                                             Smeltry::TypeRegistry::Instance().EnumName(type));
        }
    }
}

}  // namespace Grimhollow::Config
