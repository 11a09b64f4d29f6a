#pragma once

#include <string>
#include <vector>

#include "core/config/arcade_shop_config.h"
#include "core/config/audio_bank_reference.h"
#include "core/config/vellum_dropdowns.h"
#include "engine/async/task.h"
#include "engine/event/event.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"
#include "foundation/di/i_dependency_injection_complete_handler.h"

namespace Smeltry {
class Button;
}  // namespace Smeltry
namespace Grimhollow::Gameplay {
class EndSessionService;
}
namespace Grimhollow::Dialogue {
class DialogueService;
}
namespace Grimhollow::Hub::UI {
class CanvasAnimator;
}

namespace Grimhollow::Arcade {

class ArcadeModeShopMissionSelector;
class ArcadeModeShopUpgradeSelector;
class ArcadeShopPlayerStatus;

// A continue that says whether it may be pressed: while it may not, a press is refused with the
// refusal sound.
class ArcadeContinueButton : public Smeltry::Cogwork {
    SMELTRY_TYPE(ArcadeContinueButton, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<ArcadeContinueButton>& t);

    bool IsInteractable() const { return isInteractable; }
    void SetInteractable(bool interactable);
    void HandleClick();

    Smeltry::Event<> OnClick;

    Smeltry::Ref<Smeltry::Button> button;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    bool isInteractable = false;
};

// The arcade shop between two levels: the next level is chosen from a few offers, upgrades are
// bought, and continue commits the choice to the run and loads the level.
class ArcadeModeShop : public Smeltry::Cogwork, public Sockwell::IDependencyInjectionCompleteHandler {
    SMELTRY_TYPE(ArcadeModeShop, Smeltry::Cogwork)

  public:
    static constexpr const char* kNoLevelMessage = "The arcade shop has no level to offer; the run ends here";

    static void Describe(Smeltry::TypeBuilder<ArcadeModeShop>& t);

    // The gameplay lines, the shop's help among them, join the scene's dialogue.
    void HandleDependencyInjectionComplete() override;
    // The visit: shown, continue awaited, the choice committed and its level loaded (this scene
    // goes with that load). False, with nothing changed, when the shop has no level to offer.
    Smeltry::Task<bool> ExecuteAsync(Smeltry::Ref<Gameplay::EndSessionService> endSession);
    void HandleContinuePressed() { isContinuePressed = true; }
    void HandleMissionChanged(const Config::ArcadeMissionConfig* config);
    void HandleUpgradeChanged(const Config::ArcadeUpgradeConfig* config);
    // The offers the shop shows, as its log line names them.
    std::string OffersLine() const;

    Smeltry::Ref<Dialogue::DialogueService> dialogueService;
    Smeltry::Ref<Hub::UI::CanvasAnimator> canvasAnimator;
    Smeltry::Ref<ArcadeModeShopMissionSelector> missionSelector;
    Smeltry::Ref<ArcadeModeShopUpgradeSelector> upgradeSelector;
    Smeltry::Ref<ArcadeShopPlayerStatus> playerStatus;
    Smeltry::Ref<ArcadeContinueButton> continueButton;
    // Loaded with the shop and let go with it.
    std::vector<Config::AudioBankReference> audioBanks;
    Utils::VellumDropdowns::WiseSwitch nullSwitch;
    Utils::VellumDropdowns::WiseEvent clickEvent;

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    void UpdateContinue();
    bool isContinuePressed = false;
};

}  // namespace Grimhollow::Arcade
