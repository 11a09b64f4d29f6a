/*
 * Fills the arcade shop with level offers and tracks which one is chosen. The selector clones one
 * button per pool of the run's current stage, then draws a level for each, leaving out levels the
 * run has played or this shop already offers. A button's toggle change travels through
 * OnMissionChosen to the selector, which keeps a copy of the offer and raises
 * OnSelectedMissionChanged at the end of the frame. Balances arrive through the two amount
 * handlers; until the matching one has run, a paid offer counts as unaffordable and refuses
 * presses.
 */
#include "arcade/arcade_shop_level_offers.h"

#include <algorithm>
#include <string>

#include "arcade/arcade_mission_summary_info.h"
#include "arcade/arcade_shop_sounds.h"
#include "core/config/content_library.h"
#include "core/save/current_session_data.h"
#include "core/save/mission_summary_info.h"
#include "core/save/save_game_data.h"
#include "core/startup/core_scene.h"
#include "engine/async/waits.h"
#include "engine/audio/audio_engine.h"
#include "engine/math/random.h"
#include "engine/object/debug.h"
#include "engine/object/formatting.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/transform.h"
#include "engine/scene/trellin.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"
#include "engine/ui/vertical_layout_group.h"
#include "foundation/game_utils/localization_utils.h"

namespace Grimhollow::Arcade {

using Config::ArcadeCurrency;
using Config::ArcadeMissionConfig;

namespace {

// The result can be null, and both callers check for that before using the run.
std::shared_ptr<Save::ArcadeModeSessionData> ShopRun() {
    return Save::SaveGameData::Instance()->CurrentSessionData().ArcadeModeSessionData();
}

}  // namespace

// Null stands for no content library, no arcade run or an index outside the list: with three
// stages, 0 to 2 are valid and 3 gives null. Callers treat null as a shop without offers.
const Config::ArcadeStageConfig* CurrentArcadeStage() {
    const Config::ContentLibrary* library = Core::CoreScene::ContentLibrary();
    const std::shared_ptr<Save::ArcadeModeSessionData> run = ShopRun();
    if (library == nullptr || run == nullptr) return nullptr;
    const auto& stages = library->ArcadeShopStageConfigs();
    const int index = run->StageIndex();
    if (index < 0 || index >= static_cast<int>(stages.size())) return nullptr;
    return stages[static_cast<std::size_t>(index)].Get();
}

void ArcadeModeShopMissionSelectButton::Describe(Smeltry::TypeBuilder<ArcadeModeShopMissionSelectButton>& t) {
    t.Field("missionName", &ArcadeModeShopMissionSelectButton::missionName);
    t.Field("extraTime", &ArcadeModeShopMissionSelectButton::extraTime);
    t.Field("cost", &ArcadeModeShopMissionSelectButton::cost);
    t.Field("multiplier", &ArcadeModeShopMissionSelectButton::multiplier);
    t.Field("lockedPanelTransform", &ArcadeModeShopMissionSelectButton::lockedPanelTransform);
    t.Field("banner", &ArcadeModeShopMissionSelectButton::banner);
    t.Field("unlockedBannerColor", &ArcadeModeShopMissionSelectButton::unlockedBannerColor);
    t.Field("lockedBannerColor", &ArcadeModeShopMissionSelectButton::lockedBannerColor);
    t.Field("lockedTextColor", &ArcadeModeShopMissionSelectButton::lockedTextColor);
    t.Field("toggle", &ArcadeModeShopMissionSelectButton::toggle);
    t.Field("buttonImage", &ArcadeModeShopMissionSelectButton::buttonImage);
    t.Field("highlightOutline", &ArcadeModeShopMissionSelectButton::highlightOutline);
    t.Field("defaultOutlineColor", &ArcadeModeShopMissionSelectButton::defaultOutlineColor);
    t.Field("enabledOutlineColor", &ArcadeModeShopMissionSelectButton::enabledOutlineColor);
    t.Field("disabledOutlineColor", &ArcadeModeShopMissionSelectButton::disabledOutlineColor);
    t.Field("currencyIcon", &ArcadeModeShopMissionSelectButton::currencyIcon);
    t.Field("tpIcon", &ArcadeModeShopMissionSelectButton::tpIcon);
    t.Field("medPackIcon", &ArcadeModeShopMissionSelectButton::medPackIcon);
}

// OnDestroy removes this same object and handler pair, so a change to one of the two must be made
// in the other.
void ArcadeModeShopMissionSelectButton::Awake() {
    if (Smeltry::Toggle* t = toggle.Get())
        t->onValueChanged.Add(this, &ArcadeModeShopMissionSelectButton::HandleToggleChanged);
}

void ArcadeModeShopMissionSelectButton::OnDestroy() {
    if (Smeltry::Toggle* t = toggle.Get())
        t->onValueChanged.Remove(this, &ArcadeModeShopMissionSelectButton::HandleToggleChanged);
}

// The config is stored before the toggle joins the group, so a toggle change raised by joining
// would already find the offer in place.
void ArcadeModeShopMissionSelectButton::Init(const ArcadeMissionConfig& config, Smeltry::ToggleGroup* group) {
    SetArcadeMissionConfig(config);
    if (Smeltry::Toggle* t = toggle.Get()) t->SetGroup(group);
}

void ArcadeModeShopMissionSelectButton::SetArcadeMissionConfig(const ArcadeMissionConfig& config) {
    // ShowPreview reads current rather than the parameter, so this copy has to be made before the
    // switch below.
    current = config;
    if (Smeltry::Text* name = missionName.Get(); name != nullptr && config.MissionConfig() != nullptr)
        name->SetText(Utils::LocalizationUtils::GetTranslation(config.MissionConfig()->DisplayName()));
    if (Smeltry::Text* time = extraTime.Get())
        time->SetText(std::string(EXTRA_TIME_PREFIX) + Smeltry::Formatting::RoundTrip(config.ExtraTime()));
    if (Smeltry::Text* bonus = multiplier.Get())
        bonus->SetText(Smeltry::Formatting::RoundTrip(config.PercentageMultiplier()) + MULTIPLIER_SUFFIX);
    switch (config.Currency()) {
        case ArcadeCurrency::Free:
            if (Smeltry::Text* price = cost.Get()) price->SetColor(Smeltry::Color::white());
            if (Smeltry::Trellin* locked = lockedPanelTransform.Get()) locked->SetActive(false);
            ShowPreview(true);
            break;
        // Both paid currencies start out locked and differ only in the icon. A cost of 3 is
        // written as "-3" in the locked colour, which stays until SetIsAffordable reports on the
        // balance.
        case ArcadeCurrency::TP:
        case ArcadeCurrency::Lives:
            if (Smeltry::Trellin* locked = lockedPanelTransform.Get()) locked->SetActive(true);
            ShowPreview(false);
            shownCurrencyIcon = config.Currency() == ArcadeCurrency::TP ? tpIcon : medPackIcon;
            if (Smeltry::Text* price = cost.Get()) {
                price->SetText(COST_PREFIX + std::to_string(config.Cost()));
                price->SetColor(lockedTextColor);
            }
            break;
        // A currency without a case here is an error in the content and stops the setup, rather
        // than showing an offer with no valid price.
        default:
            throw Smeltry::ArgumentOutOfRangeException("currency");
    }
}

void ArcadeModeShopMissionSelectButton::ShowPreview(bool unlocked) {
    const Config::MissionConfig* level = current ? current->MissionConfig() : nullptr;
    // Without a level the preview shown before is kept.
    if (level == nullptr) return;
    shownPreview = unlocked ? level->MissionPreviewSprite() : level->LockedMissionPreviewSprite();
}

void ArcadeModeShopMissionSelectButton::HandleToggleChanged(bool on) {
    // Choosing a paid offer lifts its locked panel and shows the unlocked picture; turning the
    // toggle off brings both back. Free offers have no locked look to switch.
    if (IsPaid()) {
        if (Smeltry::Trellin* locked = lockedPanelTransform.Get()) locked->SetActive(!on);
        ShowPreview(on);
    }
    if (Smeltry::Image* outline = highlightOutline.Get()) outline->GetTrellin()->SetActive(!on);
    // The pointer leads into this button's own copy of the offer, so a listener that needs it
    // later must copy it, as HandleMissionChosen does. Turning off sends null.
    OnMissionChosen.Invoke(on && current ? &*current : nullptr);
}

void ArcadeModeShopMissionSelectButton::OnPointerDown(Smeltry::PointerEventData&) {
    // Free offers pass regardless of the flag, since isAffordable starts out false and the amount
    // handlers update only paid offers.
    if (!IsPaid() || isAffordable) return;
    Smeltry::AudioEngine::PostEvent(ShopSounds::PLAY_SFX_UI_REJECT, GetTrellin());
    if (Smeltry::Toggle* t = toggle.Get()) t->SetIsOn(false);
}

void ArcadeModeShopMissionSelectButton::OnPointerEnter(Smeltry::PointerEventData&) {
    if (!IsPaid() || isAffordable) return;
    if (Smeltry::Image* outline = highlightOutline.Get()) outline->SetColor(disabledOutlineColor);
}

void ArcadeModeShopMissionSelectButton::OnPointerExit(Smeltry::PointerEventData&) {
    // The default colour returns without checking the price, so a warning colour cannot linger if
    // the offer became affordable while the pointer was over it.
    if (Smeltry::Image* outline = highlightOutline.Get()) outline->SetColor(defaultOutlineColor);
}

void ArcadeModeShopMissionSelectButton::SetIsAffordable(bool affordable) {
    // Suppose an offer costing 3 was chosen with a balance of 5 and the balance then drops to 2.
    // The flag stays true, so a press is not refused, and the toggle stays interactable because it
    // is on. The price and banner colours follow the new balance all the same.
    Smeltry::Toggle* t = toggle.Get();
    // A chosen offer keeps the state it was chosen with.
    if (t == nullptr || !t->isOn()) isAffordable = affordable;
    if (t != nullptr) {
        // The colours are edited in a local copy, so they take effect only through SetColors.
        Smeltry::ColorBlock colors = t->colors();
        colors.highlightedColor = affordable ? enabledOutlineColor : disabledOutlineColor;
        t->SetColors(colors);
        t->SetInteractable(affordable || t->isOn());
    }
    if (Smeltry::Text* price = cost.Get())
        price->SetColor(affordable ? Smeltry::Color::white() : lockedTextColor);
    if (Smeltry::Image* b = banner.Get()) b->SetColor(affordable ? unlockedBannerColor : lockedBannerColor);
}

void ArcadeModeShopMissionSelector::Describe(Smeltry::TypeBuilder<ArcadeModeShopMissionSelector>& t) {
    t.Field("layoutGroupTransform", &ArcadeModeShopMissionSelector::layoutGroupTransform);
    t.Field("toggleGroup", &ArcadeModeShopMissionSelector::toggleGroup);
    t.Field("missionButtonPrefab", &ArcadeModeShopMissionSelector::missionButtonPrefab);
    t.Field("missionSelectedEvent", &ArcadeModeShopMissionSelector::missionSelectedEvent);
    t.Method("SelectRandomFreeChoice", &ArcadeModeShopMissionSelector::SelectRandomFreeChoice);
}

void ArcadeModeShopMissionSelector::Start() {
    const Config::ArcadeStageConfig* stage = CurrentArcadeStage();
    if (stage == nullptr) return;
    // Button i belongs to pool i. PopulateLevelShopFromPools pairs the two lists by index, so the
    // buttons must be added in pool order.
    for (std::size_t i = 0; i < stage->ArcadeMissionPoolChoices().size(); ++i) {
        Smeltry::Trellin* made = Smeltry::Instantiate(missionButtonPrefab.Get(), layoutGroupTransform.Get());
        auto* button = made != nullptr ? made->GetComponent<ArcadeModeShopMissionSelectButton>() : nullptr;
        // Every clone comes from the same template, so a template without the button component
        // fails on the first pass and Start ends with no offers filled.
        if (button == nullptr) {
            Smeltry::Debug::LogError("The arcade shop's level offer template has no offer button", this);
            return;
        }
        // Each offer by its place in the row, so the scene's hierarchy tells them apart.
        made->SetName("LevelOffer" + std::to_string(i + 1));
        // The toggle is switched off silently: the button may already be listening to it, and no
        // choice should be announced before an offer exists.
        if (Smeltry::Toggle* t = button->Toggle()) t->SetIsOnWithoutNotify(false);
        button->OnMissionChosen.Add(this, &ArcadeModeShopMissionSelector::HandleMissionChosen);
        missionSelectButtons.emplace_back(button);
    }
    if (Smeltry::Transform* row = layoutGroupTransform.Get())
        if (auto* layout = row->GetTrellin()->GetComponent<Smeltry::VerticalLayoutGroup>())
            layout->RebuildLayout();
    // The fill comes last because it works on the buttons collected above.
    PopulateLevelShopFromPools();
}

void ArcadeModeShopMissionSelector::OnDestroy() {
    for (const auto& ref : missionSelectButtons)
        if (ArcadeModeShopMissionSelectButton* button = ref.Get())
            button->OnMissionChosen.Remove(this, &ArcadeModeShopMissionSelector::HandleMissionChosen);
    // Cancelling keeps a notice still waiting for the end of the frame from reaching listeners
    // after the selector is gone.
    if (missionChangedCancellationToken != nullptr) missionChangedCancellationToken->Cancel();
}

// Can be called again for a fresh set of offers: the exclusion list is rebuilt from the run each
// time, and the existing buttons are refilled rather than cloned anew.
void ArcadeModeShopMissionSelector::PopulateLevelShopFromPools() {
    const Config::ArcadeStageConfig* stage = CurrentArcadeStage();
    const std::shared_ptr<Save::ArcadeModeSessionData> run = ShopRun();
    if (stage == nullptr || run == nullptr) return;
    previousMissionConfigs.clear();
    for (const auto& info : run->MissionSummaryInfos())
        if (info != nullptr && info->MissionSummaryInfo() != nullptr)
            previousMissionConfigs.push_back(info->MissionSummaryInfo()->missionConfig.Get());
    const auto& pools = stage->ArcadeMissionPoolChoices();
    // Stopping at the shorter list keeps both lookups in range if the stage now has a different
    // number of pools than when Start made the buttons.
    for (std::size_t i = 0; i < missionSelectButtons.size() && i < pools.size(); ++i) {
        Config::ArcadeMissionChoice* pool = pools[i].Get();
        ArcadeModeShopMissionSelectButton* button = missionSelectButtons[i].Get();
        if (pool == nullptr || button == nullptr) continue;
        pool->Init();
        // The removal must come before the draw, or a pool could return a level that is already
        // excluded.
        pool->RemoveUnwantedMissionsFromPool(previousMissionConfigs);
        const ArcadeMissionConfig pick = pool->GetRandomConfigFromPool();
        // Each pick joins the exclusions for the pools after it. If the run has played A and the
        // first pool gives B, the second pool draws without A and B.
        previousMissionConfigs.push_back(pick.MissionConfig());
        button->Init(pick, toggleGroup.Get());
    }
}

// A button that was cloned but never given an offer does not count.
bool ArcadeModeShopMissionSelector::HasOffers() const {
    return std::any_of(missionSelectButtons.begin(), missionSelectButtons.end(), [](const auto& ref) {
        return ref.Get() != nullptr && ref->CurrentArcadeMissionConfig() != nullptr;
    });
}

// Reached from a button's toggle, with null when it turns off, and directly from
// SelectRandomFreeChoice. When several calls fall in one frame, the last one decides what is
// selected.
void ArcadeModeShopMissionSelector::HandleMissionChosen(const ArcadeMissionConfig* config) {
    missionSelectedEvent.Post(GetTrellin());
    if (missionChangedCancellationToken != nullptr) missionChangedCancellationToken->Cancel();
    // A new source is needed for each choice, since the token of the cancelled one would silence
    // this notice as well.
    missionChangedCancellationToken = std::make_unique<Smeltry::CancellationTokenSource>();
    // From the first choice on one offer always stays chosen.
    if (Smeltry::ToggleGroup* group = toggleGroup.Get()) group->SetAllowSwitchOff(false);
    // Copying the offer keeps the selection intact when the button is refilled or destroyed.
    selected = config != nullptr ? std::optional<ArcadeMissionConfig>(*config) : std::nullopt;
    NotifyAtEndOfFrame(missionChangedCancellationToken->Token()).Forget(this);
}

Smeltry::Task<> ArcadeModeShopMissionSelector::NotifyAtEndOfFrame(Smeltry::CancellationToken token) {
    // A later choice in the same frame cancels this notice: only the last choice is told.
    const bool cancelled = co_await Smeltry::WaitForEndOfFrame(token).SuppressCancellationThrow();
    // The selection is read after the wait, and listeners get null when nothing is chosen. The
    // pointer leads into selected, so the next choice changes or clears what it refers to.
    if (!cancelled) OnSelectedMissionChanged.Invoke(SelectedMissionConfig());
}

// Only offers priced in Lives are touched; those in TP wait for HandleTpAmountChanged. An exact
// match is enough, so 2 lives pay for a cost of 2.
void ArcadeModeShopMissionSelector::HandleMedPacksAmountChanged(int currentLivesAmount) {
    for (const auto& ref : missionSelectButtons) {
        ArcadeModeShopMissionSelectButton* button = ref.Get();
        const ArcadeMissionConfig* offer = button != nullptr ? button->CurrentArcadeMissionConfig() : nullptr;
        if (offer != nullptr && offer->Currency() == ArcadeCurrency::Lives)
            button->SetIsAffordable(currentLivesAmount >= offer->Cost());
    }
}

// The same rule for TP prices, to be called on each change of that balance so the offers do not
// keep an outdated state.
void ArcadeModeShopMissionSelector::HandleTpAmountChanged(int currentTpAmount) {
    for (const auto& ref : missionSelectButtons) {
        ArcadeModeShopMissionSelectButton* button = ref.Get();
        const ArcadeMissionConfig* offer = button != nullptr ? button->CurrentArcadeMissionConfig() : nullptr;
        if (offer != nullptr && offer->Currency() == ArcadeCurrency::TP)
            button->SetIsAffordable(currentTpAmount >= offer->Cost());
    }
}

// Free offers are gathered for a random draw, while the fallback is the first affordable paid
// offer in row order. With a paid offer, then two free ones, the draw is between the two free ones
// and the paid one is ignored.
void ArcadeModeShopMissionSelector::SelectRandomFreeChoice() {
    std::vector<ArcadeModeShopMissionSelectButton*> free;
    ArcadeModeShopMissionSelectButton* affordable = nullptr;
    for (const auto& ref : missionSelectButtons) {
        ArcadeModeShopMissionSelectButton* button = ref.Get();
        const ArcadeMissionConfig* offer = button != nullptr ? button->CurrentArcadeMissionConfig() : nullptr;
        if (offer == nullptr) continue;
        if (offer->Currency() == ArcadeCurrency::Free)
            free.push_back(button);
        else if (affordable == nullptr && button->IsAffordable())
            affordable = button;
    }
    ArcadeModeShopMissionSelectButton* choice = nullptr;
    if (!free.empty()) {
        // The draw relies on Range leaving out its upper bound; an index equal to the size would
        // read past the end.
        choice = free[static_cast<std::size_t>(Smeltry::Random::Range(0, static_cast<int>(free.size())))];
    } else {
        Smeltry::Debug::LogError(kNoFreeMissionMessage, this);
        // The default never chooses what the balance cannot pay.
        choice = affordable;
    }
    // With no choice the earlier selection stands and no notice is sent. Otherwise, a button that
    // has no toggle, or whose toggle is already on, goes straight to HandleMissionChosen, so the
    // choice is still announced without a toggle change.
    if (choice == nullptr) return;
    // Through the toggle, so the group and the panel follow the choice as they follow a press.
    if (Smeltry::Toggle* t = choice->Toggle(); t != nullptr && !t->isOn())
        t->SetIsOn(true);
    else
        HandleMissionChosen(choice->CurrentArcadeMissionConfig());
}

}  // namespace Grimhollow::Arcade
