#pragma once

#include "story/tutorial/abstract_tutorial_node_gun_action.h"

namespace Grimhollow::Tutorial {

// Waits for a magazine to be taken into the primary gun; the belt's reload collider is smaller
// meanwhile, so the player has to bring the magazine right to the gun.
class TutorialNodeInsertMagazine : public AbstractTutorialNodeGunAction {
    SMELTRY_TYPE(TutorialNodeInsertMagazine, AbstractTutorialNodeGunAction)

  public:
    static constexpr float SCALE_DOWN_SIZE = 2.5f;

    static void Describe(Smeltry::TypeBuilder<TutorialNodeInsertMagazine>&) {}

  protected:
    void SubscribeEvent(Gameplay::Weapons::Gun& gun) override;
    void UnsubscribeEvent(Gameplay::Weapons::Gun& gun) override;
};

}  // namespace Grimhollow::Tutorial
