#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "core/config/arcade_shop_config.h"
#include "core/config/sprite_reference.h"
#include "core/config/vellum_dropdowns.h"
#include "engine/async/cancellation.h"
#include "engine/event/event.h"
#include "engine/math/color.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"
#include "engine/ui/event_interfaces.h"

namespace Smeltry {
class Image;
class Text;
class Toggle;
class ToggleGroup;
class Transform;
class Trellin;
}  // namespace Smeltry

namespace Grimhollow::Arcade {

// One level offer of the arcade shop: the level, the time and bonus it adds, its price. A paid
// offer shows locked until chosen; one the balance cannot pay refuses the press.
class ArcadeModeShopMissionSelectButton : public Smeltry::Cogwork,
                                          public Smeltry::IPointerDownHandler,
                                          public Smeltry::IPointerEnterHandler,
                                          public Smeltry::IPointerExitHandler {
    SMELTRY_TYPE(ArcadeModeShopMissionSelectButton, Smeltry::Cogwork)

  public:
    static constexpr const char* COST_PREFIX = "-";
    static constexpr const char* EXTRA_TIME_PREFIX = "+";
    static constexpr const char* MULTIPLIER_SUFFIX = "%";

    static void Describe(Smeltry::TypeBuilder<ArcadeModeShopMissionSelectButton>& t);

    void Init(const Config::ArcadeMissionConfig& config, Smeltry::ToggleGroup* group);
    void SetArcadeMissionConfig(const Config::ArcadeMissionConfig& config);
    const Config::ArcadeMissionConfig* CurrentArcadeMissionConfig() const {
        return current ? &*current : nullptr;
    }
    Smeltry::Toggle* Toggle() const { return toggle.Get(); }
    bool IsAffordable() const { return isAffordable; }
    void SetIsAffordable(bool affordable);
    // A press on an offer the balance cannot pay is refused: the toggle stays off.
    void OnPointerDown(Smeltry::PointerEventData& eventData) override;
    // The hover outline warns of an offer the balance cannot pay.
    void OnPointerEnter(Smeltry::PointerEventData& eventData) override;
    void OnPointerExit(Smeltry::PointerEventData& eventData) override;
    // The level's picture and the price's currency as the button shows them.
    const Config::SpriteReference& ShownPreview() const { return shownPreview; }
    const Config::SpriteReference& ShownCurrencyIcon() const { return shownCurrencyIcon; }

    // The offer, or none when its toggle turns off.
    Smeltry::Event<const Config::ArcadeMissionConfig*> OnMissionChosen;

    Smeltry::Ref<Smeltry::Text> missionName;
    Smeltry::Ref<Smeltry::Text> extraTime;
    Smeltry::Ref<Smeltry::Text> cost;
    Smeltry::Ref<Smeltry::Text> multiplier;
    Smeltry::Ref<Smeltry::Trellin> lockedPanelTransform;
    Smeltry::Ref<Smeltry::Image> banner;
    Smeltry::Color unlockedBannerColor = Smeltry::Color::white();
    Smeltry::Color lockedBannerColor = {0.5f, 0.5f, 0.5f, 1.0f};
    Smeltry::Color lockedTextColor = Smeltry::Color::red();
    Smeltry::Ref<Smeltry::Toggle> toggle;
    Smeltry::Ref<Smeltry::Image> buttonImage;
    Smeltry::Ref<Smeltry::Image> highlightOutline;
    Smeltry::Color defaultOutlineColor = Smeltry::Color::white();
    Smeltry::Color enabledOutlineColor = Smeltry::Color::green();
    Smeltry::Color disabledOutlineColor = Smeltry::Color::red();
    Smeltry::Ref<Smeltry::Image> currencyIcon;
    Config::SpriteReference tpIcon;
    Config::SpriteReference medPackIcon;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void HandleToggleChanged(bool on);
    bool IsPaid() const { return current && current->Currency() != Config::ArcadeCurrency::Free; }

    void ShowPreview(bool unlocked);
    std::optional<Config::ArcadeMissionConfig> current;
    bool isAffordable = false;
    Config::SpriteReference shownPreview;
    Config::SpriteReference shownCurrencyIcon;
};

// The level offers of the arcade shop, one per pool of the visit's stage. One shop never offers a
// level twice, nor one the run has played.
class ArcadeModeShopMissionSelector : public Smeltry::Cogwork {
    SMELTRY_TYPE(ArcadeModeShopMissionSelector, Smeltry::Cogwork)

  public:
    static constexpr const char* kNoFreeMissionMessage =
        "Could not find free mission, defaulting to first in array.";

    static void Describe(Smeltry::TypeBuilder<ArcadeModeShopMissionSelector>& t);

    void PopulateLevelShopFromPools();
    void HandleMissionChosen(const Config::ArcadeMissionConfig* config);
    void HandleMedPacksAmountChanged(int currentLivesAmount);
    void HandleTpAmountChanged(int currentTpAmount);
    // The default choice: a free offer, else the first the balance can pay, else none.
    void SelectRandomFreeChoice();

    const Config::ArcadeMissionConfig* SelectedMissionConfig() const {
        return selected ? &*selected : nullptr;
    }
    // Whether any offer stands to be chosen.
    bool HasOffers() const;
    const std::vector<Smeltry::Ref<ArcadeModeShopMissionSelectButton>>& MissionSelectButtons() const {
        return missionSelectButtons;
    }

    // Raised at the end of the frame of a choice, once per frame at most.
    Smeltry::Event<const Config::ArcadeMissionConfig*> OnSelectedMissionChanged;

    Smeltry::Ref<Smeltry::Transform> layoutGroupTransform;
    Smeltry::Ref<Smeltry::ToggleGroup> toggleGroup;
    // The offer button's template, cloned once per pool.
    Smeltry::Ref<Smeltry::Trellin> missionButtonPrefab;
    Utils::VellumDropdowns::WiseEvent missionSelectedEvent;

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    Smeltry::Task<> NotifyAtEndOfFrame(Smeltry::CancellationToken token);

    std::vector<Smeltry::Ref<ArcadeModeShopMissionSelectButton>> missionSelectButtons;
    std::vector<Config::MissionConfig*> previousMissionConfigs;
    std::unique_ptr<Smeltry::CancellationTokenSource> missionChangedCancellationToken;
    std::optional<Config::ArcadeMissionConfig> selected;
};

// The visit's stage, when the content has one for the run's stage index.
const Config::ArcadeStageConfig* CurrentArcadeStage();

}  // namespace Grimhollow::Arcade
