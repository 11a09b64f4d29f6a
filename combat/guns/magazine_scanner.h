#pragma once

#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"

namespace Grimhollow::Gameplay::Weapons {

// A gun's reload hints: the hit box and guide line that show where a magazine goes. Stands in for
// the weapons room's scanner, which also finds the magazine the player brings to the gun.
class MagazineScanner : public Smeltry::Cogwork {
    SMELTRY_TYPE(MagazineScanner, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<MagazineScanner>&) {}

    void ShowHints() { hintsVisible = true; }
    void HideAllHints() { hintsVisible = false; }
    bool HintsVisible() const { return hintsVisible; }

  private:
    bool hintsVisible = false;
};

}  // namespace Grimhollow::Gameplay::Weapons
