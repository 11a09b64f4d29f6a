#pragma once

#include <memory>
#include <vector>

#include "core/config/audio_bank_reference.h"
#include "core/loading/scene_lifecycle.h"
#include "engine/async/task.h"
#include "engine/object/ref.h"
#include "engine/object/type_macro.h"
#include "engine/scene/cogwork.h"
#include "foundation/guid_reference/reference.h"

namespace Smeltry {
template <class T>
class TypeBuilder;
}

namespace Grimhollow::Gameplay {
class GameSession;
class GameplayPlayerRig;
}  // namespace Grimhollow::Gameplay
namespace Grimhollow::Gameplay::NavNodes {
class NavNode;
}
namespace Grimhollow::Hub {
class WeaponRenderTargetLibrary;
}

namespace Grimhollow::ShootingRange {

// The range scene's entry: builds the range session around the range's rig, places the player at
// the first node and starts the session once the loading screen is gone. The rig holds no guns of
// its own; each course hands out its fixed loadout.
class ShootingRangeEntryPoint : public Smeltry::Cogwork,
                                public Core::Loading::ISceneInitializerAsync,
                                public Core::Loading::ISceneInitializedHandler,
                                public Core::Loading::ILoadingScreenHiddenHandler {
    SMELTRY_TYPE(ShootingRangeEntryPoint, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<ShootingRangeEntryPoint>& t);

    ShootingRangeEntryPoint();
    ~ShootingRangeEntryPoint() override;

    // A failure is logged and the scene goes on with what was built; it completes at once.
    Smeltry::Task<> InitializeSceneAsync() override;
    void HandleSceneInitialized() override;
    void HandleLoadingScreenHidden() override;

    Gameplay::GameSession* Session() const { return gameSession.get(); }
    Gameplay::GameplayPlayerRig* PlayerRig() const { return playerRig.Get(); }

    Smeltry::Ref<Gameplay::GameplayPlayerRig> playerRig;
    Smeltry::Ref<Gameplay::NavNodes::NavNode> firstNode;
    // The gun models the launch panel's loadout preview shows.
    Utils::GuidReference::Reference<Hub::WeaponRenderTargetLibrary> weaponRenderTargetLibrary;
    std::vector<Config::AudioBankReference> audioBanks;

  protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void BuildSession();
    Smeltry::Task<> LoadBanksAsync();

    std::unique_ptr<Gameplay::GameSession> gameSession;
};

}  // namespace Grimhollow::ShootingRange
