/*
 * Declares the settings row for event codes together with the panel it opens. Codes come from the
 * pin pad, the tournament service judges them and answers whether the player takes part, and
 * RefreshPanel turns those answers into texts and visible controls. The row keeps no copy of that
 * state, so RefreshPanel has to run after a change for the panel to show it.
 */
#pragma once

#include "engine/async/task.h"
#include "engine/event/event.h"
#include "engine/event/subscriptions.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"

namespace Smeltry {
class Button;
class CanvasGroup;
class Text;
class Trellin;
}  // namespace Smeltry

namespace Grimhollow::Hub {
class TournamentService;
}
namespace Grimhollow::Hub::UI {
class CanvasAnimator;
}
namespace Grimhollow::Utils {
class BackButtonInvoker;
}

namespace Grimhollow::Gameplay::UI::PauseMenu::Options {

class OptionsSubMenuCanvas;
class PinPadEntry;

// The event-code row and its panel: the player types the current event's code and then switches
// taking part on or off.
class TournamentOption : public Smeltry::Cogwork {
    SMELTRY_TYPE(TournamentOption, Smeltry::Cogwork)

  public:
    static constexpr const char* INVALID_CODE_TEXT = "PLEASE ENTER A VALID CODE.";
    static constexpr const char* NO_CONNECTION_TEXT = "ERROR: CONNECTION ISSUES.";
    // A prefix for the event's name, hence the trailing space.
    static constexpr const char* SUCCESS_TEXT = "CURRENT EVENT: ";
    static constexpr const char* TOURNAMENT_COMPLETE_TEXT = "THIS EVENT IS NOW FINISHED.";
    // Also a prefix; True or False follows it.
    static constexpr const char* ENABLED_TEXT = "ENABLED: ";
    static constexpr float ENABLED_CANVAS_ALPHA = 1.0f;
    static constexpr float DISABLED_CANVAS_ALPHA = 0.1f;

    static void Describe(Smeltry::TypeBuilder<TournamentOption>& t);

    // Sets the button's interactable flag and the row's alpha; a disabled row stays faintly
    // visible at 0.1.
    void SetEnabled(bool enabled);
    // Can switch taking part off as well as redraw, so a call may change the service's state. Does
    // nothing without a service.
    void RefreshPanel();
    // Receives the code from the pad's confirm event.
    void HandleCodeConfirmed(const std::string& code);

    Smeltry::Ref<Smeltry::Button> tournamentCodeButton;
    Smeltry::Ref<OptionsSubMenuCanvas> gameplaySubMenuCanvas;
    Smeltry::Ref<Smeltry::CanvasGroup> canvasGroup;
    Smeltry::Ref<Smeltry::Text> codeEntryToolTip;
    Smeltry::Ref<Smeltry::Text> tournamentDescriptionText;
    Smeltry::Ref<Smeltry::Text> tournamentEnabledText;
    Smeltry::Ref<Hub::UI::CanvasAnimator> tournamentCodeEntryCanvasAnimator;
    // A whole scene object rather than one component, active while the player takes part.
    Smeltry::Ref<Smeltry::Trellin> tournamentInformation;
    Smeltry::Ref<Smeltry::Button> backButton;
    Smeltry::Ref<Smeltry::Button> enableTournamentButton;
    Smeltry::Ref<Smeltry::Button> disableTournamentButton;
    Smeltry::Ref<PinPadEntry> pinPad;
    Smeltry::Ref<Utils::BackButtonInvoker> backButtonInvoker;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    // Both coroutines take a Ref so that they can notice, after waiting for a fade, that the row
    // has been destroyed.
    static Smeltry::Task<> Open(Smeltry::Ref<TournamentOption> self);
    static Smeltry::Task<> Close(Smeltry::Ref<TournamentOption> self);
    void SetInvokerActive(bool active);

    // Filled by injection and possibly still empty, so its users check for null first.
    Smeltry::Ref<Hub::TournamentService> tournamentService;
    Smeltry::Subscriptions subscriptions;
};

}  // namespace Grimhollow::Gameplay::UI::PauseMenu::Options
