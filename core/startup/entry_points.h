#pragma once

#include "engine/async/task.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"

namespace Grimhollow::Core {

// Boots a content scene opened on its own: loads the core scene without the warning pages, runs
// the scene's own initialisers found on this object and sends the broadcasts a scene change would.
// Does nothing when the game was started from the bootstrap scene.
class AutoStarter : public Smeltry::Cogwork {
    SMELTRY_TYPE(AutoStarter, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<AutoStarter>&) {}

    static bool IsGameRunningStandalone();
    static void SetIsGameRunningStandalone(bool value);

  protected:
    void Start() override;

  private:
    static Smeltry::Task<> Boot(Smeltry::Ref<AutoStarter> self);
};

// The one component of the bootstrap scene: loads the core scene, then the landing page.
class MainEntryPoint : public Smeltry::Cogwork {
    SMELTRY_TYPE(MainEntryPoint, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<MainEntryPoint>&) {}

  protected:
    void Awake() override;
    void Start() override;

  private:
    static Smeltry::Task<> Boot();
};

}  // namespace Grimhollow::Core
