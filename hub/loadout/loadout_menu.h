#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "core/loading/scene_lifecycle.h"
#include "engine/async/task.h"
#include "engine/event/subscriptions.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "hub/ui/abstract_ui_folder.h"

namespace Smeltry {
class Transform;
}
namespace Grimhollow::Hub::UI {
class CanvasAnimator;
}

namespace Grimhollow::Hub {

class LoadoutSlotBehaviour;

// The loadout's slot page. A clicked gun slot slides to the first slot's place while the others
// fade, so the selector opens beside the slot being edited; a perk slot only fades.
class LoadoutMenu : public UI::AbstractUiFolder, public Core::Loading::ISceneInitializedHandler {
    SMELTRY_TYPE(LoadoutMenu, UI::AbstractUiFolder)

  public:
    static constexpr float MOVE_IN_DURATION = 0.2f;
    static constexpr float MOVE_OUT_DURATION = 0.2f;

    static void Describe(Smeltry::TypeBuilder<LoadoutMenu>& t);

    void HandleSceneInitialized() override;
    Smeltry::Task<> ShowAsync(UI::UiAnimationType type) override;
    Smeltry::Task<> HideAsync(UI::UiAnimationType type) override;

    int SelectedSlotIndex() const { return selectedSlotIndex; }

    Smeltry::Ref<UI::CanvasAnimator> canvasAnimator;
    std::vector<Smeltry::Ref<LoadoutSlotBehaviour>> slots;

  protected:
    void Awake() override;

  private:
    bool SelectedSlotMoves() const { return selectedSlotIndex == 0 || selectedSlotIndex == 1; }
    LoadoutSlotBehaviour* SelectedSlot() const;
    Smeltry::Task<> Move(int slotIndex, glm::vec3 from, glm::vec3 to, float duration);

    std::vector<Smeltry::Ref<Smeltry::Transform>> transforms;
    std::vector<glm::vec3> initialPositions;
    int selectedSlotIndex = 0;
    // Bumped by every page change: a slide that a later change overtook stops where it is.
    int moveGeneration = 0;
    Smeltry::Subscriptions slotSelections;
};

}  // namespace Grimhollow::Hub
