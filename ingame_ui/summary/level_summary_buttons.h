#pragma once

#include "engine/event/event.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"

namespace Smeltry {
class Button;
}

namespace Grimhollow::Gameplay::UI::LevelSummary {

// Continue (to the hub) and Restart (the mission again). They take clicks only once the reveal has
// shown them.
class LevelSummaryButtons : public Smeltry::Cogwork {
    SMELTRY_TYPE(LevelSummaryButtons, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<LevelSummaryButtons>& t);

    void ActivateButtons();
    void DeactivateContinue();
    void DeactivateRestart();

    Smeltry::Event<> OnContinueClicked;
    Smeltry::Event<> OnRestartClicked;

    Smeltry::Ref<Smeltry::Button> continueButton;
    Smeltry::Ref<Smeltry::Button> restartButton;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void RaiseContinueClicked() { OnContinueClicked.Invoke(); }
    void RaiseRestartClicked() { OnRestartClicked.Invoke(); }
};

}  // namespace Grimhollow::Gameplay::UI::LevelSummary
