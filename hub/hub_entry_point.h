#pragma once

#include <memory>

#include "core/config/audio_bank_reference.h"
#include "core/loading/scene_lifecycle.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"
#include "foundation/guid_reference/reference.h"

namespace Grimhollow::Config {
class ContentLibrary;
}

namespace Grimhollow::Gameplay {
class EndSessionService;
class GameSession;
class HubPlayerRig;
}  // namespace Grimhollow::Gameplay
namespace Grimhollow::Gameplay::NavNodes {
class NavNode;
}

namespace Grimhollow::Hub {

class WeaponRenderTargetLibrary;

// The hub scene's entry point: loads the hub rig, builds the hub's session around it and injects
// the scene; the player is put at the entrance as the scene is initialised, play starts when the
// loading screen has gone, and the session is updated every frame. A failure while setting up is
// logged and kept from the scene loader, so the hub still shows.
//
// Whoever leaves the hub ends the session first and hands HubCleanupHandler to its scene load,
// which runs it behind the black screen before the hub unloads.
class HubEntryPoint : public Smeltry::Cogwork,
                      public Core::Loading::ISceneInitializerAsync,
                      public Core::Loading::ISceneInitializedHandler,
                      public Core::Loading::ILoadingScreenHiddenHandler {
    SMELTRY_TYPE(HubEntryPoint, Smeltry::Cogwork)

  public:
    static constexpr const char* kInitializationFailedMessage = "Failed to initialize Hub";

    static void Describe(Smeltry::TypeBuilder<HubEntryPoint>& t);

    HubEntryPoint();
    ~HubEntryPoint() override;

    Smeltry::Task<> InitializeSceneAsync() override;
    void HandleSceneInitialized() override;
    void HandleLoadingScreenHidden() override;
    // Destroys the (already ended) session, then saves; the save happens even without a session.
    void HubCleanupHandler();

    // The hub's session once it is initialised, else null.
    Gameplay::GameSession* Session() const { return session.get(); }
    Gameplay::HubPlayerRig* PlayerRig() const { return playerRig.Get(); }
    Gameplay::NavNodes::NavNode* EntranceNode() const { return entranceNode.Get(); }

  protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    Smeltry::Task<> LoadHubBankAsync();
    Smeltry::Task<> BuildSessionAsync();
    static void RefreshHubPools(Config::ContentLibrary& library);

    Smeltry::Ref<Gameplay::NavNodes::NavNode> entranceNode;
    Utils::GuidReference::Reference<WeaponRenderTargetLibrary> weaponRenderTargetLibrary;
    Config::AudioBankReference hubBank;
    bool hubBankLoaded = false;
    std::unique_ptr<Gameplay::GameSession> session;
    Smeltry::Ref<Gameplay::EndSessionService> endSessionService;
    Smeltry::Ref<Gameplay::HubPlayerRig> playerRig;
};

}  // namespace Grimhollow::Hub
