#pragma once

#include "story/tutorial/abstract_tutorial_node_gun_action.h"

namespace Grimhollow::Tutorial {

// Waits for the primary gun's magazine to be ejected.
class TutorialNodeEjectMagazine : public AbstractTutorialNodeGunAction {
    SMELTRY_TYPE(TutorialNodeEjectMagazine, AbstractTutorialNodeGunAction)

  public:
    static void Describe(Smeltry::TypeBuilder<TutorialNodeEjectMagazine>&) {}

  protected:
    void SubscribeEvent(Gameplay::Weapons::Gun& gun) override;
    void UnsubscribeEvent(Gameplay::Weapons::Gun& gun) override;
};

}  // namespace Grimhollow::Tutorial
