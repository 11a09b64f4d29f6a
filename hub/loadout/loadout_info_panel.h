#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/math/color.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"

namespace Smeltry {
class Button;
class Image;
class Text;
class Trellin;
}  // namespace Smeltry
namespace Grimhollow::Utils {
class HoldChargeButton;
class HoverButton;
}  // namespace Grimhollow::Utils
namespace Grimhollow::Config {
class GunConfig;
class GunInfo;
class PerkConfig;
}  // namespace Grimhollow::Config
namespace Grimhollow::Save {
class GunInventoryItem;
class PerkInventoryItem;
}  // namespace Grimhollow::Save

namespace Grimhollow::Hub {

class LoadoutSelector;

// One upgrade star. Its default colour is what a preview falls back to.
class UpgradeStarColorChanger : public Smeltry::Cogwork {
    SMELTRY_TYPE(UpgradeStarColorChanger, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<UpgradeStarColorChanger>& t);

    void SetColor(const Smeltry::Color& color);
    void OverrideColor(const Smeltry::Color& color);
    void RevertToDefaultColor();

    Smeltry::Ref<Smeltry::Image> targetImage;

  protected:
    void Awake() override;

  private:
    Smeltry::Color defaultColor = Smeltry::Color::white();
};

// One stat line: prefix, value, suffix.
class GunStatView : public Smeltry::Cogwork {
    SMELTRY_TYPE(GunStatView, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<GunStatView>& t);

    // Written in the shortest form that reads back as the value: 12, 12.5, never 12.000.
    void SetValue(float value);
    void SetValue(const std::string& value);

    std::string prefix;
    std::string suffix;
    Smeltry::Ref<Smeltry::Text> statValueText;
};

// The gains the next upgrade level brings, shown while the upgrade button is hovered.
class UpgradePreviewer : public Smeltry::Cogwork {
    SMELTRY_TYPE(UpgradePreviewer, Smeltry::Cogwork)

  public:
    static constexpr const char* UPGRADE_TEXT_PREFIX = " + ";

    static void Describe(Smeltry::TypeBuilder<UpgradePreviewer>& t);

    void ShowUpgradeInfo(const Config::GunConfig& current, const Config::GunConfig& next, bool isMaxLevel);
    void HideUpgradeInfo();

    Smeltry::Ref<Smeltry::Text> damageUpgrade;
    Smeltry::Ref<Smeltry::Text> criticalDamageUpgrade;
    Smeltry::Ref<Smeltry::Text> magCapacityUpgrade;
    Smeltry::Ref<Smeltry::Text> totalAmmoUpgrade;
    Smeltry::Color normalUpgradeColor{0.0f, 1.0f, 1.0f, 1.0f};
    Smeltry::Color finalUpgradeColor{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};
};

// The stats, stars and hold-to-buy upgrade of the gun the selector shows, or a perk's description.
// Buying is the one loadout change written to disk at once.
class LoadoutInfoPanel : public Smeltry::Cogwork {
    SMELTRY_TYPE(LoadoutInfoPanel, Smeltry::Cogwork)

  public:
    static constexpr const char* MAX_LEVEL_REASON_LOCALIZATION_ID = "Menus/Max Level";
    static constexpr const char* NOT_ENOUGH_TP_REASON_LOCALIZATION_ID = "Menus/Need More TP";

    static void Describe(Smeltry::TypeBuilder<LoadoutInfoPanel>& t);

    const Config::GunInfo* UpdateGunStats(const std::shared_ptr<Save::GunInventoryItem>& item);
    const Config::PerkConfig* ActivatePerkPanel(const Save::PerkInventoryItem& item);
    void UpdateStarsForGunLevel(int gunLevel, int maxLevel, bool isUpgradePreview);
    void ShowUpgradePreview();
    void HidePreview();
    void HandleUpgrade();
    void SwitchPanel();
    void ResetPanels();
    void HandleLockedButtonClicked();
    void RefreshTranslations();

    int CurrentUpgradePrice() const { return currentUpgradePrice; }

    Smeltry::Ref<LoadoutSelector> loadoutSelector;
    std::vector<Smeltry::Ref<UpgradeStarColorChanger>> stars;
    Smeltry::Ref<GunStatView> damageStatView;
    Smeltry::Ref<GunStatView> critDamageStatView;
    Smeltry::Ref<GunStatView> magInfoStatView;
    Smeltry::Ref<GunStatView> totalAmmoStatView;
    Smeltry::Ref<Smeltry::Button> infoButton;
    Smeltry::Ref<Smeltry::Trellin> statsPanel;
    Smeltry::Ref<Smeltry::Trellin> infoPanel;
    Smeltry::Ref<Smeltry::Text> infoText;
    Smeltry::Ref<Smeltry::Trellin> statsText;
    Smeltry::Ref<Smeltry::Trellin> starsContainer;
    Smeltry::Ref<UpgradePreviewer> upgradePreviewer;
    Smeltry::Ref<Utils::HoldChargeButton> upgradeButton;
    Smeltry::Ref<Utils::HoverButton> lockedUpgradeButton;
    Smeltry::Ref<Smeltry::Image> upgradeFill;
    Smeltry::Ref<Smeltry::Trellin> upgradeButtonTextsHolder;
    Smeltry::Ref<Smeltry::Text> lockedUpgradeReason;
    Smeltry::Ref<Smeltry::Text> upgradeCostText;
    Smeltry::Ref<Smeltry::Text> upgradeButtonCurrentTp;
    Smeltry::Color starColorOn = Smeltry::Color::white();
    Smeltry::Color starColorOff{0.3f, 0.3f, 0.3f, 1.0f};
    Smeltry::Color lastStarColorOn{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};
    Smeltry::Color lastStarColorOff{0.3f, 0.3f, 0.3f, 1.0f};
    Smeltry::Color starUpgradeColor{0.0f, 1.0f, 1.0f, 1.0f};

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    bool IsNextLevelClosed(const Config::GunInfo& info, int level) const;
    void SetLockedButtonShown(bool shown);

    int currentUpgradePrice = 0;
    std::shared_ptr<Save::GunInventoryItem> currentGunInventoryItem;
    bool isPulsing = false;
};

// Magazine capacity and the total ammunition a gun level carries.
struct LoadoutGunFigures {
    static int MagazineCapacity(const Config::GunConfig& config);
    // The critical damage a level adds over another, rounded half to even.
    static int CriticalDamageGain(const Config::GunConfig& current, const Config::GunConfig& next);
    // The loaded magazine counts; the extra-magazine perk does not.
    static int TotalAmmoGain(const Config::GunConfig& current, const Config::GunConfig& next);
};

}  // namespace Grimhollow::Hub
