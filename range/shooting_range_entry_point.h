#pragma once

#include <memory>

#include "core/loading/scene_lifecycle.h"
#include "engine/async/task.h"
#include "engine/object/ref.h"
#include "engine/object/type_macro.h"
#include "engine/scene/cogwork.h"

namespace Smeltry {
template <class T>
class TypeBuilder;
}

namespace Grimhollow::Gameplay {
class GameSession;
class GameplayPlayerRig;
}  // namespace Grimhollow::Gameplay

namespace Grimhollow::ShootingRange {

// The range scene's entry: brings in the gameplay rig with the saved loadout's guns, builds the
// range session around it and injects the scene; the session starts once the loading screen is
// gone and is updated every frame. Courses, which would hand out their own guns, are not here yet.
class ShootingRangeEntryPoint : public Smeltry::Cogwork,
                                public Core::Loading::ISceneInitializerAsync,
                                public Core::Loading::ILoadingScreenHiddenHandler {
    SMELTRY_TYPE(ShootingRangeEntryPoint, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<ShootingRangeEntryPoint>&) {}

    ShootingRangeEntryPoint();
    ~ShootingRangeEntryPoint() override;

    // A failure is logged and the scene goes on with what was built.
    Smeltry::Task<> InitializeSceneAsync() override;
    void HandleLoadingScreenHidden() override;

    Gameplay::GameSession* Session() const { return gameSession.get(); }
    Gameplay::GameplayPlayerRig* PlayerRig() const { return playerRig.Get(); }

  protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    Smeltry::Task<> BuildSessionAsync();

    Smeltry::Ref<Gameplay::GameplayPlayerRig> playerRig;
    std::unique_ptr<Gameplay::GameSession> gameSession;
};

}  // namespace Grimhollow::ShootingRange
