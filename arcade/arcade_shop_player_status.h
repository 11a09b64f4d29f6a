#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/config/arcade_shop_config.h"
#include "core/config/gun_config.h"
#include "core/config/perk_config.h"
#include "core/config/sprite_reference.h"
#include "core/config/vellum_dropdowns.h"
#include "engine/math/color.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"

namespace Smeltry {
class Image;
class Text;
class Trellin;
}  // namespace Smeltry
namespace Grimhollow::Save {
class ArcadeModeSessionData;
}

namespace Grimhollow::Arcade {

class ArcadeModeShopMissionSelector;
class ArcadeModeShopUpgradeSelector;
class ArcadeShopRerollButton;

// The kind of number a display element shows: seconds, a percentage or a plain count.
enum class ArcadeNumberKind { Time, Bonus, Currency };

// One number of the shop's status panel: its value, and how far it moved with the latest change.
// The value reads in the default colour while it is back where the shop opened it.
class ArcadeNumberDisplayElement : public Smeltry::Cogwork {
    SMELTRY_TYPE(ArcadeNumberDisplayElement, Smeltry::Cogwork)

  public:
    static constexpr const char* POSITIVE_DIFFERENCE_PREFIX = "+";
    static constexpr const char* NEGATIVE_DIFFERENCE_PREFIX = "-";
    static constexpr const char* PERCENTAGE_SUFFIX = "%";

    static void Describe(Smeltry::TypeBuilder<ArcadeNumberDisplayElement>& t);

    void Init(float value);
    void ChangeValue(float value);
    float Current() const { return current; }

    ArcadeNumberKind kind = ArcadeNumberKind::Currency;
    Smeltry::Ref<Smeltry::Text> valueText;
    Smeltry::Ref<Smeltry::Text> differenceText;
    Smeltry::Color positiveColor = Smeltry::Color::green();
    Smeltry::Color negativeColor = Smeltry::Color::red();
    Smeltry::Color changedValueColor = {1.0f, 0.8f, 0.0f, 1.0f};

  protected:
    void Awake() override;

  private:
    std::string ValueText(float value) const;
    float start = 0.0f;
    float current = 0.0f;
    Smeltry::Color defaultColor = Smeltry::Color::white();
};

// A gun of the shop's status panel: its name, icon and one star per level; the background shows
// while it differs from the gun the shop opened with.
class ArcadeGunDisplayElement : public Smeltry::Cogwork {
    SMELTRY_TYPE(ArcadeGunDisplayElement, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<ArcadeGunDisplayElement>& t);

    void Init(Config::GunConfig* config);
    // None shows the gun the shop opened with.
    void SetGunVisual(Config::GunConfig* config);
    const Config::SpriteReference& ShownIcon() const { return shownIcon; }

    Smeltry::Ref<Smeltry::Trellin> backgroundImage;
    std::vector<Smeltry::Ref<Smeltry::Image>> gunLevelStars;
    Smeltry::Ref<Smeltry::Text> gunName;
    Smeltry::Ref<Smeltry::Image> gunIconImage;
    Smeltry::Color maxLevelStarColor = {1.0f, 0.8f, 0.0f, 1.0f};
    Smeltry::Color defaultStarColor = Smeltry::Color::white();

  private:
    Smeltry::Ref<Config::GunConfig> startGunConfig;
    Config::SpriteReference shownIcon;
};

// An arcade perk slot of the shop's status panel; the background shows while it differs from the
// perk the shop opened with.
class ArcadePerkDisplayElement : public Smeltry::Cogwork {
    SMELTRY_TYPE(ArcadePerkDisplayElement, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<ArcadePerkDisplayElement>& t);

    void Init(Config::PerkConfig* config);
    void SetPerkConfig(Config::PerkConfig* config);
    void ResetVisual();
    Config::PerkConfig* CurrentPerkConfig() const { return currentPerkConfig.Get(); }
    const Config::SpriteReference& ShownIcon() const { return shownIcon; }

    Smeltry::Ref<Smeltry::Image> perkImage;
    Smeltry::Ref<Smeltry::Text> perkName;
    Smeltry::Ref<Smeltry::Trellin> backgroundImage;

  private:
    Smeltry::Ref<Config::PerkConfig> currentPerkConfig;
    Smeltry::Ref<Config::PerkConfig> startPerkConfig;
    Config::SpriteReference shownIcon;
};

// The shop's status panel: the run as it will be at continue. It keeps the balances every price
// check of the shop follows, and commits them at continue.
class ArcadeShopPlayerStatus : public Smeltry::Cogwork {
    SMELTRY_TYPE(ArcadeShopPlayerStatus, Smeltry::Cogwork)

  public:
    static constexpr const char* POINTS_FORMAT = "0000000";

    static void Describe(Smeltry::TypeBuilder<ArcadeShopPlayerStatus>& t);

    void Init();
    void HandleMissionChanged(const Config::ArcadeMissionConfig* config);
    void HandleUpgradeChanged(const Config::ArcadeUpgradeConfig* config);
    void HandleUpgradesPopulated();
    void HandleUpgradeRerolled();
    void AdjustCurrentCurrency(Config::ArcadeCurrency currency, int cost);
    void DisplayCurrentCurrency();
    void SetUpgradeEquipped(const Config::ArcadeUpgradeConfig& config);
    // The TP and med packs as they stand now, onto the run.
    void ApplyCostChanges();

    int AdjustedMedPacks() const { return adjustedMedPacks; }
    void SetAdjustedMedPacks(int value);
    int AdjustedTp() const { return adjustedTp; }
    void SetAdjustedTp(int value);
    float AdjustedTime() const { return adjustedTime; }
    float AdjustedBonus() const { return adjustedBonus; }

    Smeltry::Ref<ArcadeModeShopMissionSelector> missionSelector;
    Smeltry::Ref<ArcadeModeShopUpgradeSelector> upgradeSelector;
    Smeltry::Ref<ArcadeShopRerollButton> upgradeRerollButton;
    Smeltry::Ref<Smeltry::Text> scoreValueText;
    Smeltry::Ref<ArcadeNumberDisplayElement> timeDisplayElement;
    Smeltry::Ref<ArcadeNumberDisplayElement> bonusDisplayElement;
    Smeltry::Ref<ArcadeNumberDisplayElement> medPackDisplayElement;
    Smeltry::Ref<ArcadeNumberDisplayElement> tpDisplayElement;
    Smeltry::Ref<ArcadeGunDisplayElement> primaryGunDisplayElement;
    Smeltry::Ref<ArcadeGunDisplayElement> secondaryGunDisplayElement;
    std::vector<Smeltry::Ref<ArcadePerkDisplayElement>> arcadePerkDisplayElements;
    Utils::VellumDropdowns::WiseEvent weaponSelectedEvent;
    Utils::VellumDropdowns::WiseEvent perkSelectedEvent;
    Utils::VellumDropdowns::WiseEvent timeUpgradeSelectedEvent;
    Utils::VellumDropdowns::WiseEvent medpackSelectedEvent;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    // The guns and perks the run holds as the shop opens.
    void InitLoadoutElements(Save::ArcadeModeSessionData& run);
    std::optional<Config::ArcadeMissionConfig> currentArcadeMissionConfig;
    float adjustedTime = 0.0f;
    float adjustedBonus = 0.0f;
    int adjustedMedPacks = 0;
    int adjustedTp = 0;
};

}  // namespace Grimhollow::Arcade
