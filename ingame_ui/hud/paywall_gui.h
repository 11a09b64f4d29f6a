#pragma once

#include <string>

#include "core/loading/scene_lifecycle.h"
#include "ingame_ui/hud/mission_start_gui.h"

namespace Grimhollow::Gameplay::NavNodes::Actions {
class PaywallAction;
}

namespace Grimhollow::Gameplay::UI {

// The start panel of the node that leads into a paid area: it adds the entry fee beside the wallet,
// in red when the player cannot pay, and then offers no button prompt.
class PaywallGui : public MissionStartGui, public Core::Loading::ISceneInitializedHandler {
    SMELTRY_TYPE(PaywallGui, MissionStartGui)

  public:
    static constexpr const char* ENTRY_FEE_TEXT_LOCALIZATION_ID = "Menus/Entry Fee: {0} TP";

    static void Describe(Smeltry::TypeBuilder<PaywallGui>& t);

    void RefreshTranslation() override;
    void HandleSceneInitialized() override;

    Smeltry::Ref<Smeltry::Text> paymentText;
    Smeltry::Ref<Smeltry::Text> cannotAffordText;
    Smeltry::Ref<NavNodes::Actions::PaywallAction> paywallAction;
    bool isFree = false;

  protected:
    void Awake() override;

  private:
    void UpdatePaymentText();

    int walletValue = 0;
    int entryFee = 0;
    std::string feeTextColor;
};

}  // namespace Grimhollow::Gameplay::UI
