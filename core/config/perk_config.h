/*
 * Describes a perk as an item asset: its texts, how it is unlocked, and the PerkType value that
 * identifies it. Describe maps the file's keys to the private fields, and the getters hand them
 * out without a way to change them. Text getters return references into the asset, so they hold
 * only as long as it lives.
 */
#pragma once

#include <string>

#include "core/config/abstract_item_config.h"
#include "core/config/perk_type.h"
#include "core/config/unlock_strategy.h"
#include "engine/reflect/type_registry.h"

namespace Grimhollow::Config {

// One perk the player can equip in a perk slot.
class PerkConfig : public AbstractItemConfig {
    SMELTRY_TYPE(PerkConfig, AbstractItemConfig)

  public:
    PerkConfig() = default;

    const std::string& DisplayName() const { return displayName; }
    const std::string& PerkDescription() const { return perkDescription; }
    const std::string& PerkDescriptionLocalisationId() const { return perkDescriptionLocalisationId; }
    const std::string& PerkBriefDescription() const { return perkBriefDescription; }
    const std::string& PerkUnlockDescription() const { return perkUnlockDescription; }
    // The Config:: prefix is needed: inside this class the plain names UnlockStrategy and PerkType
    // mean the getters and not the enums.
    Config::UnlockStrategy UnlockStrategy() const { return unlockStrategy; }
    Config::PerkType PerkType() const { return perkType; }

    // Lists just the fields declared in this class, not those of AbstractItemConfig.
    static void Describe(Smeltry::TypeBuilder<PerkConfig>& t) {
        t.Field("displayName", &PerkConfig::displayName);
        t.Field("perkDescription", &PerkConfig::perkDescription);
        t.Field("perkDescriptionLocalisationId", &PerkConfig::perkDescriptionLocalisationId);
        t.Field("perkBriefDescription", &PerkConfig::perkBriefDescription);
        t.Field("perkUnlockDescription", &PerkConfig::perkUnlockDescription);
        t.Field("unlockStrategy", &PerkConfig::unlockStrategy);
        t.Field("perkType", &PerkConfig::perkType);
    }

  private:
    std::string displayName;
    std::string perkDescription;
    std::string perkDescriptionLocalisationId;
    std::string perkBriefDescription;
    std::string perkUnlockDescription;
    Config::UnlockStrategy unlockStrategy = Config::UnlockStrategy::StartsUnlocked;
    // A file without perkType leaves None here.
    Config::PerkType perkType = Config::PerkType::None;
};

}  // namespace Grimhollow::Config
