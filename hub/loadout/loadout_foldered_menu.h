#pragma once

#include "engine/async/task.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "hub/ui/abstract_foldered_hub_menu.h"

namespace Grimhollow::Hub {

// The loadout menu: the slot page, then the item selector. Reached from a mission's launch panel
// it remembers the way back, so back on its first page returns the player to that panel.
class LoadoutFolderedMenu : public UI::AbstractFolderedHubMenu {
    SMELTRY_TYPE(LoadoutFolderedMenu, UI::AbstractFolderedHubMenu)

  public:
    static void Describe(Smeltry::TypeBuilder<LoadoutFolderedMenu>& t);

    void HandleBackRequested() override;
    void SetShouldGoBackToMissionSelect(bool value) { shouldGoBackToMissionSelect = value; }
    bool ShouldGoBackToMissionSelect() const { return shouldGoBackToMissionSelect; }

    Smeltry::Ref<Gameplay::NavNodes::NavNode> missionSelectNavNode;

  private:
    Smeltry::Task<> BackToMissionSelectFlow();

    bool shouldGoBackToMissionSelect = false;
};

}  // namespace Grimhollow::Hub
