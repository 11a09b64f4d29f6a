/*
 * Declares a step that pairs a list of targets with a spoken reminder and keeps its progress in
 * two fields for as long as the node lives.
 */
#pragma once

#include <vector>

#include "engine/object/ref.h"
#include "engine/object/type_macro.h"
#include "engine/scene/cogwork.h"
#include "foundation/actions/i_action.h"

namespace Smeltry {
template <class T>
class TypeBuilder;
}

namespace Grimhollow::Gameplay::Targets {
class BasicShootingTarget;
}

namespace Grimhollow::Tutorial {

class AudioReminder;

// Waits until every one of its targets is broken, counting those broken before it ran.
class TutorialNodeShotTarget : public Smeltry::Cogwork, public Tarsk::Utils::AsyncActions::IAsyncAction {
    SMELTRY_TYPE(TutorialNodeShotTarget, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<TutorialNodeShotTarget>& t);
    Smeltry::Task<> Exec(Tarsk::Utils::AsyncActions::ActionContext context) override;

    std::vector<Smeltry::Ref<Gameplay::Targets::BasicShootingTarget>> targets;
    Smeltry::Ref<AudioReminder> shootReminder;

  protected:
    // Subscribes to the targets here rather than in Exec, so that earlier breaks are not missed.
    void Start() override;

  private:
    void HandleTargetDestroyed();

    int totalDestroyedTargets = 0;
    // Set once and not cleared, so a second Exec returns at once.
    bool isDone = false;
};

}  // namespace Grimhollow::Tutorial
