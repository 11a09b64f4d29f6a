#pragma once

#include "engine/event/subscriptions.h"
#include "engine/object/ref.h"
#include "engine/object/type_macro.h"
#include "engine/scene/cogwork.h"

namespace Smeltry {
class Image;
class Trellin;
template <class T>
class TypeBuilder;
}  // namespace Smeltry

namespace Grimhollow::Gameplay {
class IPlayerInputConsumerAccessService;
class IPlayerPauseMenuInvokerAccessService;
}  // namespace Grimhollow::Gameplay

namespace Grimhollow::Utils {
class HoldChargeButton;
}

namespace Grimhollow::Cutscene {

class CutsceneControl;

// The cutscene's own pause menu: a pause request freezes the cutscene under a half-dark view, and
// holding the skip button ends it. The game's pause menu stays shut meanwhile.
class CutscenePauseHandler : public Smeltry::Cogwork {
    SMELTRY_TYPE(CutscenePauseHandler, Smeltry::Cogwork)

  public:
    static constexpr float kPausedBlackout = 0.5f;

    static void Describe(Smeltry::TypeBuilder<CutscenePauseHandler>& t);
    void Resume();

    Smeltry::Ref<Smeltry::Trellin> pauseMenu;
    Smeltry::Ref<CutsceneControl> cutsceneControl;
    Smeltry::Ref<Utils::HoldChargeButton> skipButton;
    Smeltry::Ref<Smeltry::Image> skipFill;

  protected:
    void Start() override;
    void Update() override;

  private:
    void HandleStarted();
    void HandleStopped();
    void HandleSkip();
    void Pause();
    void SetInvokerEnabled(bool enabled) const;
    static void SetBlackout(float opacity);

    Smeltry::Ref<Gameplay::IPlayerInputConsumerAccessService> playerInputConsumerAccessService;
    Smeltry::Ref<Gameplay::IPlayerPauseMenuInvokerAccessService> playerPauseMenuInvokerAccessService;
    Smeltry::Subscriptions subscriptions;
};

}  // namespace Grimhollow::Cutscene
