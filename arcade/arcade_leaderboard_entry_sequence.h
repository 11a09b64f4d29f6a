#pragma once

#include "engine/async/task.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"

namespace Smeltry {
class Button;
}
namespace Grimhollow::Hub::UI {
class CanvasAnimator;
}

namespace Grimhollow::Arcade {

class KeyboardTextField;

// The name-entry page beside the arcade board: the keyboard types a short name into its field, and
// continue takes the page away once there is a name. The name stays on the page.
class ArcadeLeaderboardEntrySequence : public Smeltry::Cogwork {
    SMELTRY_TYPE(ArcadeLeaderboardEntrySequence, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<ArcadeLeaderboardEntrySequence>& t);

    // Shows the page and completes once it has faded out after continue with a name typed.
    Smeltry::Task<> ExecuteAsync();
    void HandleContinuePressed();
    bool IsContinuePressed() const { return isContinuePressed; }

    Smeltry::Ref<Hub::UI::CanvasAnimator> canvasAnimator;
    Smeltry::Ref<KeyboardTextField> keyboardTextField;
    Smeltry::Ref<Smeltry::Button> continueButton;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    bool isContinuePressed = false;
};

}  // namespace Grimhollow::Arcade
