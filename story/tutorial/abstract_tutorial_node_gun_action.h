#pragma once

#include "engine/object/ref.h"
#include "engine/object/type_macro.h"
#include "engine/scene/cogwork.h"
#include "foundation/actions/i_action.h"

namespace Smeltry {
template <class T>
class TypeBuilder;
}

namespace Grimhollow::Gameplay {
class IPlayerGunBehaviourAccessService;
}
namespace Grimhollow::Gameplay::Weapons {
class Gun;
}

namespace Grimhollow::Tutorial {

class AudioReminder;

// A tutorial step that waits for one event of the primary gun, nagging until it comes; the step
// ends once the reminder's line under way has finished.
class AbstractTutorialNodeGunAction : public Smeltry::Cogwork,
                                      public Tarsk::Utils::AsyncActions::IAsyncAction {
    SMELTRY_TYPE(AbstractTutorialNodeGunAction, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<AbstractTutorialNodeGunAction>& t);
    Smeltry::Task<> Exec(Tarsk::Utils::AsyncActions::ActionContext context) override;

    // The awaited gun event came.
    void HandleGunEvent();

    Smeltry::Ref<AudioReminder> audioReminder;

  protected:
    void OnDestroy() override;

    virtual void SubscribeEvent(Gameplay::Weapons::Gun& gun) = 0;
    virtual void UnsubscribeEvent(Gameplay::Weapons::Gun& gun) = 0;

  private:
    void Unsubscribe();

    Smeltry::Ref<Gameplay::IPlayerGunBehaviourAccessService> gunBehaviourService;
    Smeltry::Ref<Gameplay::Weapons::Gun> gun;
    bool isDone = false;
    // Between SubscribeEvent and UnsubscribeEvent: the pair also resizes the reload collider, so
    // it must run exactly once each way.
    bool isSubscribed = false;
};

}  // namespace Grimhollow::Tutorial
