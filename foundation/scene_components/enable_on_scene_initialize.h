/*
 * Switches individual components, not whole objects: DisableAllTargets disables the listed ones
 * and HandleSceneInitialized enables them again.
 */
#pragma once

#include <vector>

#include "core/loading/scene_lifecycle.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"

namespace Grimhollow::Utils {

// Keeps its target components disabled until the scene has finished loading and initialising.
class EnableOnSceneInitialize final : public Smeltry::Cogwork,
                                      public Grimhollow::Core::Loading::ISceneInitializedHandler {
    SMELTRY_TYPE(EnableOnSceneInitialize, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<EnableOnSceneInitialize>& t) {
        t.Field("targets", &EnableOnSceneInitialize::targets);
    }

    void HandleSceneInitialized() override;
    // Left to outside code to call, ahead of the initialised broadcast; a later call would undo
    // the enabling.
    void DisableAllTargets();
    // Only swaps the list; components dropped from it keep their current enabled state.
    void SetTargets(std::vector<Smeltry::Ref<Smeltry::Cogwork>> value) { targets = std::move(value); }

  protected:
    void Awake() override;

  private:
    std::vector<Smeltry::Ref<Smeltry::Cogwork>> targets;
};

}  // namespace Grimhollow::Utils
