#pragma once

#include <memory>

#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/cogwork.h"
#include "foundation/utils/ranged_value.h"

namespace VORN::Tween {
template <class T>
class CustomAnimation;
}

namespace Grimhollow::Gameplay::Enemies {

// One of the boss's armour bars: the fill drops to the armour left at once, and a chase bar behind
// it follows a moment later, so the player sees what the hit took.
class ZombieBossArmorBar final : public Smeltry::Cogwork {
    SMELTRY_TYPE(ZombieBossArmorBar, Smeltry::Cogwork)

  public:
    ZombieBossArmorBar();
    ~ZombieBossArmorBar() override;
    static void Describe(Smeltry::TypeBuilder<ZombieBossArmorBar>& t);

    // `progress` from 0 (empty) to 1 (full).
    void PlayAnimation(float progress);
    float Progress() const { return progress; }

    Smeltry::Ref<Smeltry::SpriteRenderer> barFill;
    Smeltry::Ref<Smeltry::SpriteRenderer> barChase;
    Smeltry::Ref<Smeltry::SpriteRenderer> barFrame;
    float chaseDuration = 0.4f;
    // The bar's width when empty and when full.
    Tarsk::Utils::RangedValue fillRange{0.025f, 0.6f};

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void SetWidth(Smeltry::SpriteRenderer* bar, float value) const;

    std::unique_ptr<VORN::Tween::CustomAnimation<void>> chaseAnimation;
    float barHeight = 0.0f;
    float progress = 1.0f;
    float chaseProgress = 1.0f;
};

}  // namespace Grimhollow::Gameplay::Enemies
