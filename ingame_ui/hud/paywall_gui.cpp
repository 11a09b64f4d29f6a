/*
 * Adds an entry fee and a cannot-afford notice to the start panel and decides whether the button
 * prompt is offered. Awake extends the base panel's show and hide animations, then registers for
 * the scene-initialized call. That call reads the fee and the wallet, switches the texts and picks
 * the fee's colour. The values are kept, so a later language change can rebuild the line without
 * reading the wallet again.
 */
#include "ingame_ui/hud/paywall_gui.h"

#include <fmt/format.h>

#include "core/save/save_game_data.h"
#include "engine/scene/trellin.h"
#include "engine/ui/text.h"
#include "foundation/game_utils/localization_utils.h"
#include "foundation/scenes/scene_broadcaster.h"
#include "foundation/tween/animation_collection_extensions.h"
#include "foundation/tween/paralleled_animation.h"
#include "ingame_ui/hud/hud_tween.h"
#include "mission/actions/mission_flow_actions.h"

namespace Grimhollow::Gameplay::UI {

namespace Build = VORN::Tween::AnimationCollectionExtensions;
using VORN::Tween::AnimationCollection;

namespace {
// The term's "{0}" is replaced by hand: a translation is outside data, never a format string.
std::string ReplaceFirstPlaceholder(std::string text, const std::string& value) {
    // Only the first placeholder is replaced, and a translation without one comes back unchanged.
    // The 3 is the length of "{0}": "Fee: {0} TP" with "50" becomes "Fee: 50 TP".
    const std::size_t at = text.find("{0}");
    if (at != std::string::npos) text.replace(at, 3, value);
    return text;
}
}  // namespace

void PaywallGui::Describe(Smeltry::TypeBuilder<PaywallGui>& t) {
    t.Field("paymentText", &PaywallGui::paymentText);
    t.Field("cannotAffordText", &PaywallGui::cannotAffordText);
    t.Field("paywallAction", &PaywallGui::paywallAction);
    t.Field("isFree", &PaywallGui::isFree);
}

void PaywallGui::Awake() {
    // Has to run first, since both animations are dereferenced below.
    MissionStartGui::Awake();
    // Added as one nested sequence, so the pause delays just these texts: they start at 0.25 s and
    // are opaque at 0.25 + 0.65 = 0.9 s. The inner wait keeps that length even when both texts are
    // missing.
    Build::Sequence(*ShowAnimation(), [this](AnimationCollection& steps) {
        Build::Wait(steps, 0.25f);
        Build::Parallel(steps, [this](AnimationCollection& together) {
            Build::Wait(together, FADE_IN_DURATION);
            for (Smeltry::Text* text : {paymentText.Get(), cannotAffordText.Get()}) {
                if (text != nullptr) Build::Fade(together, text, 0.0f, 1.0f, FADE_IN_DURATION);
            }
        });
    });
    for (Smeltry::Text* text : {paymentText.Get(), cannotAffordText.Get()}) {
        if (text == nullptr) continue;
        Build::FadeTo(*HideAnimation(), text, 0.0f, FADE_OUT_DURATION);
        // The texts start transparent, matching the start value of their fade-in.
        SetGraphicAlpha(text, 0.0f);
    }
    Tarsk::Utils::SceneBroadcaster::RegisterReceiver(this);
}

void PaywallGui::HandleSceneInitialized() {
    const NavNodes::Actions::PaywallAction* action = paywallAction.Get();
    // A panel without an action charges nothing.
    entryFee = action != nullptr ? action->entryFee : 0;
    const Save::CurrencyWallet& wallet = Save::SaveGameData::Instance()->Inventory().CurrencyWallet();
    walletValue = wallet.Amount();
    const bool canPay = isFree || wallet.CanAfford(entryFee);
    if (Smeltry::Text* prompt = ButtonPromptText()) prompt->GetTrellin()->SetActive(canPay);
    if (Smeltry::Text* cannotAfford = cannotAffordText.Get()) cannotAfford->GetTrellin()->SetActive(!canPay);
    // A free panel leaves the fee text alone. The colour stays empty as well, which is how
    // RefreshTranslation knows there is no fee line to rebuild.
    if (isFree) return;
    feeTextColor = wallet.CanAfford(entryFee) ? "<#FFFFFF>" : "<#FF0000>";
    UpdatePaymentText();
}

void PaywallGui::UpdatePaymentText() {
    Smeltry::Text* payment = paymentText.Get();
    if (payment == nullptr) return;
    // The closing tag returns the text after the fee to white. A fee of 50 against a wallet of 20
    // gives "<#FF0000>50<#FFFFFF>" in the placeholder's place, and " <#808080>(20)" follows the
    // translated line in grey.
    const std::string fee = fmt::format("{0}{1}<#FFFFFF>", feeTextColor, entryFee);
    payment->SetText(ReplaceFirstPlaceholder(
                         Utils::LocalizationUtils::GetTranslation(ENTRY_FEE_TEXT_LOCALIZATION_ID), fee) +
                     fmt::format(" <#808080>({0})", walletValue));
}

void PaywallGui::RefreshTranslation() {
    MissionStartGui::RefreshTranslation();
    // Before the scene is initialized the colour is empty, so a refresh that comes early does not
    // print a fee of 0.
    if (!feeTextColor.empty()) UpdatePaymentText();
}

}  // namespace Grimhollow::Gameplay::UI
