#pragma once

#include "core/config/vellum_dropdowns.h"
#include "engine/event/event.h"
#include "engine/object/ref.h"
#include "engine/object/type_macro.h"
#include "engine/scene/cogwork.h"
#include "foundation/actions/i_action.h"

namespace Smeltry {
class Trellin;
template <class T>
class TypeBuilder;
}  // namespace Smeltry

namespace Grimhollow::Dialogue {
class DialogueService;
}

namespace Grimhollow::Gameplay::Enemies {
class ZombieHealth;
class ZombieThrowingBehaviour;
}  // namespace Grimhollow::Gameplay::Enemies

namespace Grimhollow::Gameplay::Actions {

// Introduces a thrower with a one-off line and, only when that line was spoken, remarks on its kill
// and on how its first projectile ended: shot down or hitting the player (a miss says nothing).
class ThrowerIntroductionDialogueAction : public Smeltry::Cogwork,
                                          public Tarsk::Utils::AsyncActions::IAction {
    SMELTRY_TYPE(ThrowerIntroductionDialogueAction, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<ThrowerIntroductionDialogueAction>& t);
    void Exec(Tarsk::Utils::AsyncActions::ActionContext& context) override;

    Utils::VellumDropdowns::DialogueLineDropDown arrivalLine;
    Utils::VellumDropdowns::DialogueLineDropDown zombieDeadLine;
    Utils::VellumDropdowns::DialogueLineDropDown playerHitLine;
    Utils::VellumDropdowns::DialogueLineDropDown projectileShotLine;
    Smeltry::Ref<Enemies::ZombieHealth> throwerHealth;
    Smeltry::Ref<Enemies::ZombieThrowingBehaviour> throwingBehaviour;

  private:
    void Speak(const Utils::VellumDropdowns::DialogueLineDropDown& line) const;

    Smeltry::Ref<Dialogue::DialogueService> dialogueService;
    Smeltry::Ref<Smeltry::Trellin> player;
    Smeltry::Subscription killed;
    Smeltry::Subscription thrown;
};

}  // namespace Grimhollow::Gameplay::Actions
