#pragma once

#include "engine/object/ref.h"
#include "engine/object/type_macro.h"
#include "engine/scene/cogwork.h"

namespace Smeltry {
template <class T>
class TypeBuilder;
}

namespace Grimhollow::Gameplay::Damage {
class ZombieDamageInfo;
}

namespace Grimhollow::Gameplay::Enemies {
class ZombieLogic;
}

namespace Grimhollow::Gameplay::MissionTasks {

class MissionTaskService;

// Placed on a zombie's template: a head kill by a bullet tells the mission's tasks of a head shot.
class ZombieMissionTaskEventEmitter final : public Smeltry::Cogwork {
    SMELTRY_TYPE(ZombieMissionTaskEventEmitter, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<ZombieMissionTaskEventEmitter>& t);

  protected:
    void Start() override;

  private:
    void HandleKilled(const Damage::ZombieDamageInfo& info);

    Smeltry::Ref<MissionTaskService> missionTaskService;
};

}  // namespace Grimhollow::Gameplay::MissionTasks
