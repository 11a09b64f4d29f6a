#pragma once

#include "core/loading/scene_lifecycle.h"
#include "engine/reflect/type_registry.h"
#include "engine/runtime/cogwork.h"

namespace Grimhollow::Hub {

// The hub scene's entry point. For now it only says that the hub was reached; the hub's session,
// rig and services are built here once the hub lands.
class HubEntryPoint : public Smeltry::Cogwork, public Core::Loading::ISceneInitializerAsync {
    SMELTRY_TYPE(HubEntryPoint, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<HubEntryPoint>&) {}

    Smeltry::Task<> InitializeSceneAsync() override;
};

// The landing page's entry point: registers for the scene broadcasts and, once the loading screen
// has faded in, logs "Landing page reached" and waits there. The splash logos, calibration and the
// way on into the tutorial or the hub come with the front end.
class LandingPageEntryPoint : public Smeltry::Cogwork, public Core::Loading::ILoadingScreenHiddenHandler {
    SMELTRY_TYPE(LandingPageEntryPoint, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<LandingPageEntryPoint>&) {}

    void HandleLoadingScreenHidden() override;

  protected:
    void Awake() override;
};

}  // namespace Grimhollow::Hub
