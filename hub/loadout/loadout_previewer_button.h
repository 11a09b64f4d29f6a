#pragma once

#include <map>
#include <memory>
#include <vector>

#include "core/loading/scene_lifecycle.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"

namespace Smeltry {
class Button;
}
namespace Grimhollow::Save {
class LoadoutSlot;
}
namespace Grimhollow::Gameplay {
class PlayerMovementService;
}
namespace Grimhollow::Gameplay::NavNodes {
class NavNode;
}
namespace Grimhollow::Hub::MissionSelect {
class MissionSelectMenuBehaviour;
}

namespace Grimhollow::Hub {

class LoadoutFolderedMenu;
class LoadoutPreviewAnimator;
class LoadoutSlotBehaviour;

// Feeds the launch panel's loadout card with the saved loadout's filled slots, and once the player
// is past the first onboarding step makes the card a shortcut to the loadout menu and back.
class LoadoutPreviewerButton : public Smeltry::Cogwork, public Core::Loading::ISceneInitializedHandler {
    SMELTRY_TYPE(LoadoutPreviewerButton, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<LoadoutPreviewerButton>& t);

    void Init();
    void Stop();
    void HandleSceneInitialized() override;

    const std::vector<std::shared_ptr<Save::LoadoutSlot>>& EquippedSlots() const { return equippedSlots; }
    // Between Init and Stop: the card is on the launch panel.
    bool IsPreviewing() const { return previewing; }

    Smeltry::Ref<Gameplay::PlayerMovementService> playerMovement;
    Smeltry::Ref<Smeltry::Button> button;
    Smeltry::Ref<LoadoutFolderedMenu> loadoutFolderedMenu;
    Smeltry::Ref<MissionSelect::MissionSelectMenuBehaviour> missionSelectMenuBehaviour;
    Smeltry::Ref<Gameplay::NavNodes::NavNode> loadoutNavNode;
    std::vector<Smeltry::Ref<LoadoutSlotBehaviour>> loadoutSlots;
    Smeltry::Ref<LoadoutPreviewAnimator> loadoutPreviewAnimator;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void HandleClick();

    std::map<int, std::shared_ptr<Save::LoadoutSlot>> slotsDictionary;
    std::vector<std::shared_ptr<Save::LoadoutSlot>> equippedSlots;
    bool listening = false;
    bool previewing = false;
};

}  // namespace Grimhollow::Hub
