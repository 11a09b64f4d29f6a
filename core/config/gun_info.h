#pragma once

#include <string>
#include <vector>

#include "core/config/gun_config.h"
#include "core/config/gun_skins_config.h"
#include "core/config/slot_type.h"
#include "core/config/unlock_strategy.h"
#include "core/config/vellum_dropdowns.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"

namespace Grimhollow::Config {

// One gun of the gun library: its menu texts, how it is unlocked, the slot it belongs in, its skins
// and one configuration per upgrade level.
class GunInfo {
    SMELTRY_TYPE(GunInfo, void)

  public:
    int GunId() const { return gunId; }
    const std::string& DisplayName() const { return displayName; }
    const std::string& Description() const { return description; }
    const std::string& DescriptionLocalisationId() const { return descriptionLocalisationId; }
    const std::string& BriefDescription() const { return briefDescription; }
    const std::string& UnlockDescription() const { return unlockDescription; }
    const Utils::VellumDropdowns::WiseSwitch& GuiSelectionSoundSwitch() const {
        return guiSelectionSoundSwitch;
    }
    Config::UnlockStrategy UnlockStrategy() const { return unlockStrategy; }
    Hub::UI::Loadout::SlotType RequiredSlotType() const { return requiredSlotType; }
    const Smeltry::Ref<GunSkinsConfig>& Skins() const { return skins; }

    // Numbers the skins and gives every level configuration its index.
    void Init();
    // The configuration at `level`; false, and none, when there is no such level.
    bool TryGetConfigForLevel(int level, GunConfig*& config) const;
    // The number of levels; the highest level is one less.
    int GunMaxLevel() const { return static_cast<int>(gunLevels.size()); }

    static void Describe(Smeltry::TypeBuilder<GunInfo>& t);

  private:
    int gunId = 0;
    std::string displayName;
    std::string description;
    std::string descriptionLocalisationId;
    std::string briefDescription;
    std::string unlockDescription;
    Utils::VellumDropdowns::WiseSwitch guiSelectionSoundSwitch;
    Config::UnlockStrategy unlockStrategy = Config::UnlockStrategy::StartsUnlocked;
    Hub::UI::Loadout::SlotType requiredSlotType = Hub::UI::Loadout::SlotType::PrimaryGunSlot;
    Smeltry::Ref<GunSkinsConfig> skins;
    std::vector<Smeltry::Ref<GunConfig>> gunLevels;
};

}  // namespace Grimhollow::Config
