/*
 * Holds a list of objects that two opposite calls switch: DisableAllTargets off,
 * HandleSceneInitialized on.
 */
#pragma once

#include <vector>

#include "core/loading/scene_lifecycle.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"
#include "engine/scene/trellin.h"

namespace Grimhollow::Utils {

// Keeps its targets off until loading has finished and the scene's initialisation has run.
class ActivateOnSceneInitialize final : public Smeltry::Cogwork,
                                        public Grimhollow::Core::Loading::ISceneInitializedHandler {
    SMELTRY_TYPE(ActivateOnSceneInitialize, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<ActivateOnSceneInitialize>& t) {
        t.Field("targets", &ActivateOnSceneInitialize::targets);
    }

    void HandleSceneInitialized() override;
    // Nothing in this class calls it. It has to run before HandleSceneInitialized, or the targets
    // end up off.
    void DisableAllTargets();
    // Replaces the whole list and leaves the active state of old and new targets as it was.
    void SetTargets(std::vector<Smeltry::Ref<Smeltry::Trellin>> value) { targets = std::move(value); }

  protected:
    void Awake() override;

  private:
    std::vector<Smeltry::Ref<Smeltry::Trellin>> targets;
};

}  // namespace Grimhollow::Utils
