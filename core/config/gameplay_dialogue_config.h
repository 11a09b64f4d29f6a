#pragma once

#include <map>
#include <vector>

#include "core/config/dialogue_line.h"
#include "engine/data/asset.h"
#include "engine/object/type_macro.h"

namespace Smeltry {
template <class T>
class TypeBuilder;
}

namespace Grimhollow::Config {

// How likely a chatter line is for each kind of gameplay event. The running chances live in the
// record and carry over between sessions until Init starts them again.
class GameplayDialogueConfig : public Smeltry::Asset {
    SMELTRY_TYPE(GameplayDialogueConfig, Smeltry::Asset)
  public:
    struct EventConfig {
        Dialogue::DialoguePoolId eventType{};
        float initialChancePercentage = 20;
        float chanceIncreasePercentage = 10;
        float chanceDecreasePercentage = 50;
        float currentChance = 0;

        Dialogue::DialoguePoolId EventType() const { return eventType; }

        void Init() { currentChance = initialChancePercentage; }
        // Rolls whether a line is spoken now and moves the running chance: down after a success
        // (twice as far in arcade mode), up after a failure.
        bool CheckChance(bool arcadeMode);

        static void Describe(Smeltry::TypeBuilder<EventConfig>& t);
    };

    static void Describe(Smeltry::TypeBuilder<GameplayDialogueConfig>& t);

    // Starts every event type's chance afresh; the first config of an event type wins.
    void Init();
    // The config of the event type; false and null when there is none.
    bool TryGetEventConfig(Dialogue::DialoguePoolId eventType, EventConfig*& config);

    // Files each config under its event type; a duplicate event type fails.
    void OnAfterDeserialize();

    std::vector<EventConfig> eventConfigs;

  private:
    // Indices into eventConfigs.
    std::map<Dialogue::DialoguePoolId, std::size_t> eventConfigsDictionary;
};

}  // namespace Grimhollow::Config
