#pragma once

#include <memory>
#include <vector>

#include "engine/event/subscriptions.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"
#include "engine/scene/transform.h"
#include "foundation/update/timer.h"

namespace Grimhollow::Gameplay::UI::Gameplay {
class ZombieHealthDamageTextController;
}

namespace VORN::Tween {
class SequencedAnimation;
}

namespace Grimhollow::Gameplay::Enemies {

class ZombieBossArmorBar;
class ZombieBossBehaviour;

// The boss's armour over its head: one bar per armour to break, popping up with the points each hit
// took and hiding again a moment after the last.
class ZombieBossArmorIndicator final : public Smeltry::Cogwork {
    SMELTRY_TYPE(ZombieBossArmorIndicator, Smeltry::Cogwork)

  public:
    static constexpr const char* WRONG_BAR_COUNT_MESSAGE =
        "The amount of health bars is required to be the same amount of times the boss's armor needs to be "
        "broken.";

    ZombieBossArmorIndicator();
    ~ZombieBossArmorIndicator() override;
    static void Describe(Smeltry::TypeBuilder<ZombieBossArmorIndicator>& t);

    void Show();
    void Hide();
    bool IsHiding() const;

    Smeltry::Ref<ZombieBossBehaviour> bossBehaviour;
    Smeltry::Ref<UI::Gameplay::ZombieHealthDamageTextController> damageTextController;
    std::vector<Smeltry::Ref<ZombieBossArmorBar>> healthBars;
    Smeltry::Ref<Smeltry::Transform> root;
    float hideTimeout = 1.0f;
    // Points from which a hit shows as critical: a head hit's.
    int criticalDamageThreshold = 2;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void HandleArmorHit(int value);
    bool IsVisible() const;

    VORN::Utils::Timer hideTimer;
    std::unique_ptr<VORN::Tween::SequencedAnimation> showAnimation;
    std::unique_ptr<VORN::Tween::SequencedAnimation> hideAnimation;
    // The boss's armour hits, heard until the indicator goes.
    Smeltry::Subscriptions bossSubscriptions;
};

}  // namespace Grimhollow::Gameplay::Enemies
