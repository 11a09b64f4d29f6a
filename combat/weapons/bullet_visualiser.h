#pragma once

#include <glm/vec3.hpp>

#include "engine/object/ref.h"
#include "engine/object/type_macro.h"
#include "engine/scene/cogwork.h"
#include "foundation/di/i_dependency_injection_complete_handler.h"
#include "foundation/tween/custom_animation.h"

namespace Smeltry {
class LineRenderer;
class Renderer;
template <class T>
class TypeBuilder;
}  // namespace Smeltry

namespace Grimhollow::Gameplay {
class ILoadoutService;
}

namespace Grimhollow::Gameplay::Weapons {

// What the player sees of a bullet in flight: a tracer from where it left the muzzle to where it
// is, fading out once it stops (faster on a hit), and optionally the bullet itself. Hard mode has
// no tracer.
class BulletVisualiser : public Smeltry::Cogwork, public Sockwell::IDependencyInjectionCompleteHandler {
    SMELTRY_TYPE(BulletVisualiser, Smeltry::Cogwork)

  public:
    BulletVisualiser();
    ~BulletVisualiser() override;
    static void Describe(Smeltry::TypeBuilder<BulletVisualiser>& t);

    void HandleDependencyInjectionComplete() override;

    void InitVisual();
    void StartDrawLine(const glm::vec3& position);
    void UpdateLinePosition(const glm::vec3& position);
    void StopDrawLine(bool hit);
    void HideBullet();
    void UpdateLineAlphaAndWidth(float value);
    void DisableLineRenderer();
    bool IsHardMode() const { return isHardMode; }

    Smeltry::Ref<Smeltry::LineRenderer> lineRenderer;
    float missFadeDuration = 0.2f;
    float hitFadeDuration = 0.05f;
    Smeltry::Ref<Smeltry::Renderer> bulletModel;
    bool enableBulletModelRendering = false;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void SetModelShown(bool shown);

    Smeltry::Ref<ILoadoutService> loadoutService;
    // Built with the visualiser: a round's first flight often comes in play, long after its
    // magazine was made at the load.
    VORN::Tween::CustomAnimation<void> lineFadeOutAnimation;
    bool isHardMode = false;
    bool awoken = false;
};

}  // namespace Grimhollow::Gameplay::Weapons
