#pragma once

#include "engine/event/subscriptions.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"

namespace Grimhollow::Gameplay::Damage {
class ZombieDamageInfo;
}

namespace Grimhollow::Dialogue {
class GameplayDialogueService;
}

namespace Grimhollow::Gameplay::Enemies {

class ZombieBossBehaviour;
class ZombieHealth;

// The banter of the boss fight: its dodges, broken armour, change of form, real damage and death
// are passed on to the gameplay dialogue.
class BossDialogueHandler final : public Smeltry::Cogwork {
    SMELTRY_TYPE(BossDialogueHandler, Smeltry::Cogwork)

  public:
    static constexpr float MIN_DAMAGE = 0.1f;

    static void Describe(Smeltry::TypeBuilder<BossDialogueHandler>& t);

    Smeltry::Ref<ZombieBossBehaviour> dravikBehaviour;

  protected:
    void Start() override;

  private:
    void HandleDodged();
    void HandleArmorBreak();
    void HandleFormChanged();
    void HandleDamaged(const Damage::ZombieDamageInfo& info);
    void HandleKilled(const Damage::ZombieDamageInfo& info);

    Smeltry::Ref<Grimhollow::Dialogue::GameplayDialogueService> gameplayDialogueService;
    // The boss and its health, heard until the handler goes.
    Smeltry::Subscriptions bossSubscriptions;
};

}  // namespace Grimhollow::Gameplay::Enemies
