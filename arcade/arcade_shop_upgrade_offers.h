#pragma once

#include <optional>
#include <vector>

#include "core/config/arcade_shop_config.h"
#include "core/config/sprite_reference.h"
#include "core/config/vellum_dropdowns.h"
#include "engine/event/event.h"
#include "engine/math/color.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"

namespace Smeltry {
class Button;
class Image;
class Text;
class Transform;
class Trellin;
}  // namespace Smeltry
namespace Grimhollow::Save {
class ArcadeModeSessionData;
}

namespace Grimhollow::Arcade {

// One upgrade offer of the arcade shop. Buying applies the upgrade to the run at once; its price
// waits on the status panel until continue.
class ArcadeModeShopUpgradeButton : public Smeltry::Cogwork {
    SMELTRY_TYPE(ArcadeModeShopUpgradeButton, Smeltry::Cogwork)

  public:
    static constexpr const char* FREE_TEXT = "FREE";
    static constexpr const char* COST_PREFIX = "-";

    static void Describe(Smeltry::TypeBuilder<ArcadeModeShopUpgradeButton>& t);

    void Init(const Config::ArcadeUpgradeConfig& config);
    const Config::ArcadeUpgradeConfig* CurrentUpgrade() const { return current ? &*current : nullptr; }
    // The purchase: refused when paid and unaffordable, already bought or unavailable.
    void HandleClick();
    // Whether a press would buy the offer now.
    bool CanPurchase() const;
    bool IsPurchased() const { return isPurchased; }
    bool IsAvailable() const { return isAvailable; }
    void SetIsAffordable(bool affordable);
    void SetAvailable(bool available);
    void UpdateVisual();
    // Applies the upgrade to `run`.
    static void ImplementUpgrade(const Config::ArcadeUpgradeConfig& upgrade,
                                 Save::ArcadeModeSessionData& run);
    // The offer's picture and the price's currency as the button shows them.
    const Config::SpriteReference& ShownUpgradeIcon() const { return shownUpgradeIcon; }
    const Config::SpriteReference& ShownCurrencySprite() const { return shownCurrencySprite; }

    Smeltry::Event<ArcadeModeShopUpgradeButton*> OnUpgradeChosen;

    Smeltry::Ref<Smeltry::Button> button;
    Smeltry::Ref<Smeltry::Text> upgradePrice;
    Smeltry::Ref<Smeltry::Text> upgradeName;
    Smeltry::Ref<Smeltry::Text> upgradeDescription;
    Smeltry::Color disabledOutlineHoverColor = {0.5f, 0.5f, 0.5f, 1.0f};
    Smeltry::Color enabledOutlineHoverColor = Smeltry::Color::white();
    Smeltry::Ref<Smeltry::Image> upgradeImage;
    // One star per gun level, shown up to the offered level.
    Smeltry::Ref<Smeltry::Trellin> starsParent;
    std::vector<Smeltry::Ref<Smeltry::Image>> stars;
    Smeltry::Color maxLevelStarColor = {1.0f, 0.8f, 0.0f, 1.0f};
    Smeltry::Color defaultStarColor = Smeltry::Color::white();
    Smeltry::Ref<Smeltry::Image> currencySpriteRenderer;
    Config::SpriteReference tpSprite;
    Config::SpriteReference medPackSprite;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void ShowGunStars(const Config::GunConfig* gun);
    std::optional<Config::ArcadeUpgradeConfig> current;
    Config::SpriteReference shownUpgradeIcon;
    Config::SpriteReference shownCurrencySprite;
    bool isAvailable = true;
    bool isAffordable = false;
    bool isPurchased = false;
};

// The reroll: draws the upgrade row again, once per shop, for the stage index plus one TP, taken
// from the run at once.
class ArcadeShopRerollButton : public Smeltry::Cogwork {
    SMELTRY_TYPE(ArcadeShopRerollButton, Smeltry::Cogwork)

  public:
    static constexpr const char* COST_PREFIX = "-";

    static void Describe(Smeltry::TypeBuilder<ArcadeShopRerollButton>& t);

    int CostValue() const { return costValue; }
    bool IsConsumed() const { return isConsumed; }
    void HandleTpAmountChanged(int tpAmount);
    void Reroll();

    Smeltry::Event<> OnReroll;

    Smeltry::Ref<Smeltry::Button> button;
    Smeltry::Ref<Smeltry::Text> cost;

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    int costValue = 1;
    bool isAffordable = false;
    bool isConsumed = false;
};

// The upgrade offers of the arcade shop, one per pool of the visit's stage, and their reroll.
class ArcadeModeShopUpgradeSelector : public Smeltry::Cogwork {
    SMELTRY_TYPE(ArcadeModeShopUpgradeSelector, Smeltry::Cogwork)

  public:
    static constexpr const char* kNoFreeUpgradeMessage =
        "Could not find free upgrade, defaulting to first in array.";

    static void Describe(Smeltry::TypeBuilder<ArcadeModeShopUpgradeSelector>& t);

    void PopulateLevelShopFromPools();
    void DisableUnwantedUpgradeButtons();
    void HandleReroll();
    void HandleUpgradeChosen(ArcadeModeShopUpgradeButton* button);
    void HandleMedPacksAmountChanged(int currentLivesAmount);
    void HandleTpAmountChanged(int currentTpAmount);
    // The default choice: a free offer, else the first the balance can pay, bought through the
    // button's own rules; nothing when none can be bought.
    void SelectRandomFreeChoice();
    const std::vector<Smeltry::Ref<ArcadeModeShopUpgradeButton>>& UpgradeButtons() const {
        return upgradeButtons;
    }

    Smeltry::Event<const Config::ArcadeUpgradeConfig*> OnSelectedUpgradeChanged;
    Smeltry::Event<> OnOptionsPopulated;

    Smeltry::Ref<Smeltry::Transform> layoutGroupTransform;
    // The offer button's template, cloned once per pool.
    Smeltry::Ref<Smeltry::Trellin> upgradeButtonPrefab;
    Smeltry::Ref<ArcadeShopRerollButton> rerollButton;
    Utils::VellumDropdowns::WiseEvent rerollEvent;

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    std::vector<Smeltry::Ref<ArcadeModeShopUpgradeButton>> upgradeButtons;
    std::vector<Config::ArcadeUpgradeConfig> previousUpgradeConfigs;
};

}  // namespace Grimhollow::Arcade
