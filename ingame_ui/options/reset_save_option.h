/*
 * Declares a settings row whose button opens a confirmation panel, where holding the confirm
 * button until its charge completes wipes the save. The refs to scene objects are public so that
 * they can be wired from outside, while the session service and the running state stay private.
 */
#pragma once

#include <vector>

#include "engine/async/task.h"
#include "engine/event/event.h"
#include "engine/event/subscriptions.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"

namespace Smeltry {
class Button;
class CanvasGroup;
class Image;
}  // namespace Smeltry

namespace Grimhollow::Hub::UI {
class CanvasAnimator;
}
namespace Grimhollow::Utils {
class BackButtonInvoker;
class HoldChargeButton;
}  // namespace Grimhollow::Utils
namespace Grimhollow::Gameplay {
class EndSessionService;
}

namespace Grimhollow::Gameplay::UI::PauseMenu::Options {

class OptionsSubMenuCanvas;

// The Gameplay row that wipes the player's progress after a full hold and goes back to the landing
// page.
class ResetSaveOption : public Smeltry::Cogwork {
    SMELTRY_TYPE(ResetSaveOption, Smeltry::Cogwork)

  public:
    static constexpr float ENABLED_CANVAS_ALPHA = 1.0f;
    static constexpr float DISABLED_CANVAS_ALPHA = 0.1f;

    static void Describe(Smeltry::TypeBuilder<ResetSaveOption>& t);

    // Changes two things together, the button's interactable flag and the row's alpha: false gives
    // 0.1, true gives 1.0.
    void SetEnabled(bool enabled);
    bool IsResetting() const { return isResetting; }

    Smeltry::Ref<Smeltry::Button> button;
    Smeltry::Ref<OptionsSubMenuCanvas> gameplaySubMenuCanvas;
    Smeltry::Ref<Hub::UI::CanvasAnimator> resetSaveConfirmationCanvasAnimator;
    Smeltry::Ref<Smeltry::Button> backButton;
    Smeltry::Ref<Utils::HoldChargeButton> confirmButton;
    Smeltry::Ref<Smeltry::Image> confirmButtonFill;
    Smeltry::Ref<Utils::BackButtonInvoker> backButtonInvoker;
    Smeltry::Ref<Smeltry::CanvasGroup> canvasGroup;

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    // The three coroutines are static and take the row as a Ref by value, so a suspended frame
    // keeps its own handle instead of a bare this pointer that could dangle.
    static Smeltry::Task<> Open(Smeltry::Ref<ResetSaveOption> self);
    static Smeltry::Task<> Close(Smeltry::Ref<ResetSaveOption> self);
    static Smeltry::Task<> Reset(Smeltry::Ref<ResetSaveOption> self);
    void HandleChargeCompleted();
    void SetInvokerActive(bool active);

    Smeltry::Ref<EndSessionService> endMissionService;
    Smeltry::Subscriptions subscriptions;
    // Starts false and is readable through IsResetting, so callers can poll for the end of a
    // reset.
    bool isResetting = false;
};

}  // namespace Grimhollow::Gameplay::UI::PauseMenu::Options
