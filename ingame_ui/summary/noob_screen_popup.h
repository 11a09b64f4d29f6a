#pragma once

#include "core/config/vellum_dropdowns.h"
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

namespace Grimhollow::LevelSummary {

// A coaching popup of the summary screen: shown until the player closes it. A popup with an equip
// button offers the Apprentice perk and puts it in the first perk slot on request.
class NoobScreenPopup : public Smeltry::Cogwork {
    SMELTRY_TYPE(NoobScreenPopup, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<NoobScreenPopup>& t);

    // Completes once the popup has been closed.
    Smeltry::Task<> ShowAsync();
    // The save is not written here: the summary's way out writes it.
    void HandleEquip();
    void Hide();
    bool IsShowing() const { return isShowing; }

    Smeltry::Ref<Hub::UI::CanvasAnimator> canvasAnimator;
    Smeltry::Ref<Smeltry::Button> equipButton;
    Smeltry::Ref<Smeltry::Button> continueButton;
    Utils::VellumDropdowns::WiseEvent equipEvent;
    Utils::VellumDropdowns::WiseEvent closeEvent;

  protected:
    void OnDestroy() override;

  private:
    bool isShowing = false;
};

}  // namespace Grimhollow::LevelSummary
