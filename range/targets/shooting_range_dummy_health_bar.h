/*
 * Declares the bar with the sprites, colours and timings it is set up with, and the animation
 * state it keeps between hits. The references are to be set before Awake, which reads the frame
 * and subscribes to the health pool there and nowhere else.
 */
#pragma once

#include <memory>

#include "combat/damage/damage_info.h"
#include "engine/event/event.h"
#include "engine/event/subscriptions.h"
#include "engine/math/color.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"
#include "foundation/tween/custom_animation.h"
#include "foundation/update/timer.h"
#include "foundation/utils/ranged_value.h"

namespace Smeltry {
class SpriteRenderer;
class Trellin;
}  // namespace Smeltry
namespace VORN::Tween {
class SequencedAnimation;
}
namespace Grimhollow::Gameplay::UI::Gameplay {
class ZombieHealthDamageTextController;
}

namespace Grimhollow::ShootingRange {

class ShootingRangeDummyHealth;

// The bar above a practice dummy: it pops up at each hit and hides a while after the last one, the
// fill dropping at once and a chase bar, coloured by the hit, sliding after it, with the floating
// damage numbers.
class ShootingRangeDummyHealthBar : public Smeltry::Cogwork {
    SMELTRY_TYPE(ShootingRangeDummyHealthBar, Smeltry::Cogwork)

  public:
    ShootingRangeDummyHealthBar();
    ~ShootingRangeDummyHealthBar() override;
    static void Describe(Smeltry::TypeBuilder<ShootingRangeDummyHealthBar>& t);

    // Keeps a visible bar up for another hideTimeout, or pops up a hidden or hiding one.
    void Show(Smeltry::Action onComplete = {});
    // Starts the hide, or waits for a pop-up in progress to end first.
    void Hide();
    // Stays true while the bar shrinks, until the hide has finished.
    bool IsFrameVisible() const;

    Smeltry::Ref<ShootingRangeDummyHealth> health;
    Smeltry::Ref<Smeltry::SpriteRenderer> barFill;
    Smeltry::Ref<Smeltry::SpriteRenderer> barChase;
    Smeltry::Ref<Smeltry::SpriteRenderer> barFrame;
    Smeltry::Ref<Gameplay::UI::Gameplay::ZombieHealthDamageTextController> damageTextController;
    // Seconds from the last hit to the start of the hide, which itself takes a further 0.45 s.
    float hideTimeout = 2.25f;
    float chaseDuration = 0.4f;
    // Sprite widths at no health and at full health, not fractions.
    Tarsk::Utils::RangedValue fillRange{0.025f, 0.6f};
    Smeltry::Color minorDamageColor = Smeltry::Color::white();
    Smeltry::Color normalDamageColor = Smeltry::Color::white();
    Smeltry::Color criticalDamageColor = Smeltry::Color::red();

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    // Never null: falls back to this component's own object.
    Smeltry::Trellin* Frame() const;
    void HandleDamaged(const Gameplay::Damage::DamageInfo& info);
    void HandleKilled(const Gameplay::Damage::DamageInfo& info);
    void PlayBarAnimations(float progress, const Gameplay::Damage::DamageInfo& info);
    void UpdateBarVisual(Smeltry::SpriteRenderer* sprite, float progress) const;

    Smeltry::Subscriptions healthSubscriptions;
    VORN::Utils::Timer hideTimer{0.0f};
    std::shared_ptr<VORN::Tween::SequencedAnimation> showAnimation;
    std::shared_ptr<VORN::Tween::SequencedAnimation> hideAnimation;
    std::shared_ptr<VORN::Tween::CustomAnimation<>> chaseAnimation;
    // Where the chase bar now stands, from 1 for full to 0 for empty. It lags behind the health
    // during a slide and is the start of the next one.
    float chaseProgress = 1.0f;
    // Stays 0 when there is no frame sprite, which leaves the fill and chase without height.
    float barHeight = 0.0f;
};

}  // namespace Grimhollow::ShootingRange
