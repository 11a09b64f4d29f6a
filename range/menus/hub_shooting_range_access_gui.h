#pragma once

#include "core/config/vellum_dropdowns.h"
#include "engine/async/task.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"

namespace Smeltry {
class Button;
}
namespace Tarsk::SceneMagic {
class SceneConfig;
}
namespace Grimhollow::Gameplay {
class EndSessionService;
}
namespace Grimhollow::Hub {
class HubEntryPoint;
}

namespace Grimhollow::ShootingRange {

// The range's entry panel in the hub: its button ends the hub session and changes into the range
// behind the black screen, the hub's clean-up saving the game on the way.
class HubShootingRangeAccessGui : public Smeltry::Cogwork {
    SMELTRY_TYPE(HubShootingRangeAccessGui, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<HubShootingRangeAccessGui>& t);

    void LoadShootingRange();
    // The range scene's initialisation: its entry point builds the range session.
    static Smeltry::Task<> Initialize();

    Smeltry::Ref<Smeltry::Button> loadShootingRangeButton;
    Smeltry::Ref<Hub::HubEntryPoint> hubEntryPoint;
    Smeltry::Ref<Tarsk::SceneMagic::SceneConfig> shootingRangeSceneConfig;
    Utils::VellumDropdowns::WiseSwitch nullSwitch;
    Utils::VellumDropdowns::WiseEvent clickSound;

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    Smeltry::Task<> LoadShootingRangeAsync();

    Smeltry::Ref<Gameplay::EndSessionService> endSessionService;
};

}  // namespace Grimhollow::ShootingRange
