#pragma once

#include <memory>

#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"

namespace Smeltry {
class SpriteMask;
class SpriteRenderer;
}  // namespace Smeltry
namespace VORN::Tween {
class AbstractAnimation;
}

namespace Grimhollow::ShootingRange {

// A ring that fills with a control's progress: the fill sprite shows through a mask whose alpha
// cut-off follows the progress. Each update moves the ring three quarters of the way to the new
// value, so jumps between updates are smoothed; the fill flashes while there is progress.
class DoughnutTimer : public Smeltry::Cogwork {
    SMELTRY_TYPE(DoughnutTimer, Smeltry::Cogwork)

  public:
    static constexpr float FADE_DURATION = 0.5f;

    static void Describe(Smeltry::TypeBuilder<DoughnutTimer>& t);

    DoughnutTimer();
    ~DoughnutTimer() override;

    void Show();
    void Hide();
    void UpdateProgress(float progress);

    Smeltry::Ref<Smeltry::SpriteRenderer> timerBase;
    Smeltry::Ref<Smeltry::SpriteRenderer> timerFill;
    Smeltry::Ref<Smeltry::SpriteMask> mask;

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    std::shared_ptr<VORN::Tween::AbstractAnimation> fadeIn;
    std::shared_ptr<VORN::Tween::AbstractAnimation> fadeOut;
    std::shared_ptr<VORN::Tween::AbstractAnimation> flashing;
};

}  // namespace Grimhollow::ShootingRange
