/*
 * Declares the component that turns one zombie's damage, death and cool-shot events into a small
 * bar with numbers and words. The health share reaches the fill at a width taken from fillRange,
 * while the numbers and the words are handed to two other components. A detonation id links the
 * pellets of one shell, so the bar can tell a further pellet of the same shell from a new shot.
 * The hide timer and the show, hide and chase animations are members because a later hit has to
 * find and restart what an earlier one began.
 */
#pragma once

#include <cstdint>
#include <memory>

#include "combat/weapons/once_per_detonation.h"
#include "engine/event/subscriptions.h"
#include "engine/math/color.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"
#include "foundation/di/i_dependency_injection_complete_handler.h"
#include "foundation/tween/custom_animation.h"
#include "foundation/update/timer.h"
#include "foundation/utils/ranged_value.h"

namespace Smeltry {
class SpriteRenderer;
}

namespace VORN::Tween {
class SequencedAnimation;
}

namespace Grimhollow::Gameplay {
class ILoadoutService;
}

namespace Grimhollow::Gameplay::CoolShots {
class CoolShotService;
struct CoolShotInfo;
}  // namespace Grimhollow::Gameplay::CoolShots

namespace Grimhollow::Gameplay::Damage {
class ZombieDamageInfo;
}

namespace Grimhollow::Gameplay::Enemies {
class ZombieHealth;
class ZombieRig;
}  // namespace Grimhollow::Gameplay::Enemies

namespace Grimhollow::Gameplay::UI::Gameplay {

class CssText;
class ZombieHealthDamageTextController;

// A zombie's small health bar: it pops up when the zombie is hurt and hides again a while after the
// last hit, with a lagging chase bar coloured by the last hit, rising damage numbers and the zombie's
// cool-shot words.
class ZombieHealthBar : public Smeltry::Cogwork, public Sockwell::IDependencyInjectionCompleteHandler {
    SMELTRY_TYPE(ZombieHealthBar, Smeltry::Cogwork)

  public:
    ZombieHealthBar();
    ~ZombieHealthBar() override;
    static void Describe(Smeltry::TypeBuilder<ZombieHealthBar>& t);

    void HandleDependencyInjectionComplete() override;

    void Show(Smeltry::Action onComplete = {});
    void Hide();
    void HandleDamageReceived(const Damage::ZombieDamageInfo& info);
    // A kill frees the bar from its parent and leaves it where the zombie stood, so it can still
    // empty and hide there.
    void HandleDeath(const Damage::ZombieDamageInfo& info);
    // The service's events are not tied to one zombie; words appear only if the event names this
    // bar's own rig.
    void HandleCssTriggered(const CoolShots::CoolShotInfo& info);
    void HandlePenalty(Enemies::ZombieRig* zombie, float seconds);
    void HandleDunderkinBonus(Enemies::ZombieRig* zombie, float seconds);
    void PlayBarAnimations(float progress, const Damage::ZombieDamageInfo& info);
    void UpdateBarVisual(Smeltry::SpriteRenderer* sprite, float progress);

    bool IsFrameVisible() const;
    std::uint32_t LastDetonationId() const { return shots.Last(); }

    Smeltry::Ref<Enemies::ZombieHealth> health;
    Smeltry::Ref<Smeltry::SpriteRenderer> barFill;
    Smeltry::Ref<Smeltry::SpriteRenderer> barChase;
    Smeltry::Ref<Smeltry::SpriteRenderer> barFrame;
    Smeltry::Ref<ZombieHealthDamageTextController> damageTextController;
    Smeltry::Ref<CssText> cssText;
    // Counted from the last hit in seconds, so steady fire keeps the bar up.
    float hideTimeout = 2.25f;
    float chaseDuration = 0.4f;
    // Sprite width for a health share from 0 to 1. With 79.5 of 100 health left the fill is 0.025
    // + 0.795 * 0.575 = 0.482 wide, and at zero it is still 0.025.
    Tarsk::Utils::RangedValue fillRange{0.025f, 0.6f};
    Smeltry::Color minorDamageColor = Smeltry::Color::white();
    Smeltry::Color normalDamageColor = Smeltry::Color::white();
    Smeltry::Color criticalDamageColor = Smeltry::Color::red();

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    Smeltry::Trellin* Frame() const;
    Enemies::ZombieRig* OwnZombie() const;

    Smeltry::Ref<CoolShots::CoolShotService> coolShotService;
    Smeltry::Ref<ILoadoutService> loadoutService;
    // The cool shots and the zombie's health, heard again from each injection.
    Smeltry::Subscriptions sessionSubscriptions;
    VORN::Utils::Timer hideTimer{0.0f};
    std::shared_ptr<VORN::Tween::SequencedAnimation> showAnimation;
    std::shared_ptr<VORN::Tween::SequencedAnimation> hideAnimation;
    std::shared_ptr<VORN::Tween::CustomAnimation<>> chaseAnimation;
    float chaseProgress = 1.0f;
    float barHeight = 0.0f;
    Weapons::OncePerDetonation shots;
};

}  // namespace Grimhollow::Gameplay::UI::Gameplay
