#pragma once

#include <memory>

#include "core/loading/scene_lifecycle.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"

namespace Grimhollow::Config {
class ContentLibrary;
}

namespace Grimhollow::Gameplay {
class GameSession;
class HubPlayerRig;
}  // namespace Grimhollow::Gameplay

namespace Grimhollow::Hub {

// The hub scene's entry point: loads the hub rig, builds the hub's session around it and injects
// the scene; play starts when the loading screen has gone, and the session is updated every frame.
// A failure while setting up is logged and kept from the scene loader, so the hub still shows.
class HubEntryPoint : public Smeltry::Cogwork,
                      public Core::Loading::ISceneInitializerAsync,
                      public Core::Loading::ILoadingScreenHiddenHandler {
    SMELTRY_TYPE(HubEntryPoint, Smeltry::Cogwork)

  public:
    static constexpr const char* kInitializationFailedMessage = "Failed to initialize Hub";

    static void Describe(Smeltry::TypeBuilder<HubEntryPoint>&) {}

    HubEntryPoint();
    ~HubEntryPoint() override;

    Smeltry::Task<> InitializeSceneAsync() override;
    void HandleLoadingScreenHidden() override;

    // The hub's session once it is initialised, else null.
    Gameplay::GameSession* Session() const { return session.get(); }
    Gameplay::HubPlayerRig* PlayerRig() const { return playerRig.Get(); }

  protected:
    void Awake() override;
    void Update() override;

  private:
    Smeltry::Task<> BuildSessionAsync();
    static void RefreshHubPools(Config::ContentLibrary& library);

    std::unique_ptr<Gameplay::GameSession> session;
    Smeltry::Ref<Gameplay::HubPlayerRig> playerRig;
};

}  // namespace Grimhollow::Hub
