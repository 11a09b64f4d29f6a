#pragma once

#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"

namespace Grimhollow::Gameplay::UI {

// The mission HUD the player rig carries. Stands in for the HUD room's; the rig only hands it out.
class PlayerHud : public Smeltry::Cogwork {
    SMELTRY_TYPE(PlayerHud, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<PlayerHud>&) {}
};

}  // namespace Grimhollow::Gameplay::UI
