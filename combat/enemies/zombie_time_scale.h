#pragma once

#include "engine/animation/animation_player.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"
#include "engine/scene/trellin.h"

namespace Grimhollow::Gameplay::CoolShots {
class CoolShotService;
}

namespace Grimhollow::Gameplay::Enemies {

class ZombieRig;

// A zombie's own clock. It advances the zombie's animation and gives its behaviours their delta
// time: the game's time scale, except that in slow motion each zombie runs at a pace of its own
// (by its distance to the player, eased in after it arrives), and nothing at all while paused.
class ZombieTimeScale final : public Smeltry::Cogwork {
    SMELTRY_TYPE(ZombieTimeScale, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<ZombieTimeScale>& t);

    float CssFadeInTimer() const { return cssFadeInTimer; }
    float CssEfficiencyMultiplier() const { return cssEfficiencyMultiplier; }
    float CssFadeInDuration() const { return cssFadeInDuration; }
    // Starts the ease-in of slow motion over `duration` seconds of real time; 0 or less changes nothing.
    void SetCssFadeInDuration(float duration);
    void SetCssEfficiencyModifier(float multiplier) { cssEfficiencyMultiplier = multiplier; }

    Smeltry::Ref<ZombieRig> zombieRig;
    Smeltry::Ref<Smeltry::AnimationPlayer> torvelComponent;
    Smeltry::Ref<Smeltry::Trellin> debugText;
    // Written directly by the rage and boss behaviours.
    float cssEfficiencyMultiplier = 1.0f;

  protected:
    void Awake() override;
    void Update() override;

  private:
    Smeltry::Ref<CoolShots::CoolShotService> coolShotService;
    float cssFadeInTimer = 0.0f;
    float cssFadeInDuration = 0.0f;
};

}  // namespace Grimhollow::Gameplay::Enemies
