/*
 * Holds the slow-motion tuning as data that is read-only once loaded: Describe binds the private
 * fields for the loader, and the getters hand out the results. The initial values in the class
 * double as the defaults for keys an asset leaves out. Nothing here plays a chain or applies a
 * multiplier; that is up to the code that reads the config.
 */
#pragma once

#include "core/config/basic_css_config.h"
#include "core/config/double_tap_config.h"
#include "core/config/tutorial_infinite_css_config.h"
#include "engine/data/asset.h"
#include "engine/math/animation_curve.h"
#include "engine/math/color.h"
#include "engine/reflect/type_registry.h"

namespace Grimhollow::Config {

// The tuning of slow motion: a chain of steps per kind of event, the timings of leaving a node
// during slow motion, the zombies' own slow-down curves, the apprentice perk's softening and the
// colours of the slow-motion look.
class CoolShotConfig : public Smeltry::Asset {
    SMELTRY_TYPE(CoolShotConfig, Smeltry::Asset)

  public:
    CoolShotConfig() = default;

    // The getter shares its name with the type and hides it inside the class, hence the Config::
    // in front. Records, curves and colours are returned by reference into this asset, so such a
    // reference must not outlive it.
    const Config::DoubleTapConfig& DoubleTapConfig() const { return doubleTapConfig; }
    const BasicCssConfig& RevolverHeadshotConfig() const { return revolverHeadshotConfig; }
    const BasicCssConfig& ZombieKillConfig() const { return zombieKillConfig; }
    const BasicCssConfig& ExecutionKillConfig() const { return executionKillConfig; }
    const BasicCssConfig& ExplosionConfig() const { return explosionConfig; }
    const BasicCssConfig& WeakSpotConfig() const { return weakSpotConfig; }
    const BasicCssConfig& ShotgunConfig() const { return shotgunConfig; }
    const BasicCssConfig& ZombieAttackConfig() const { return zombieAttackConfig; }
    const BasicCssConfig& ProjectileInterceptConfig() const { return projectileInterceptConfig; }
    const BasicCssConfig& ProjectileDangerConfig() const { return projectileDangerConfig; }
    const BasicCssConfig& PlayerStunConfig() const { return playerStunConfig; }
    const BasicCssConfig& DunderkinKilledConfig() const { return dunderkinKilledConfig; }
    // The tutorial chains have a type of their own, which carries an exit transition duration
    // beside the steps.
    const TutorialInfiniteCssConfig& TutorialDoubleTapConfig() const { return tutorialDoubleTapConfig; }
    const TutorialInfiniteCssConfig& TutorialZombieAttackConfig() const { return tutorialZombieAttackConfig; }
    const BasicCssConfig& ArcadeModeFiveSecondLeftConfig() const { return arcadeModeFiveSecondLeftConfig; }
    float LeaveNodeEndingDelay() const { return leaveNodeEndingDelay; }
    float LeaveNodeEndingTransitionDuration() const { return leaveNodeEndingTransitionDuration; }
    const Smeltry::AnimationCurve& ZombieCssEfficiencyCurve() const { return zombieCssEfficiencyCurve; }
    const Smeltry::AnimationCurve& ZombieMinimalTimescale() const { return zombieMinimalTimescale; }
    float ApprenticeTimeScaleMultiplier() const { return apprenticeTimeScaleMultiplier; }
    float ApprenticeSlowDurationMultiplier() const { return apprenticeSlowDurationMultiplier; }
    // The limit itself does not count as longer: at the default of 3, a chain of 4 is the first to
    // play the combo-break sound.
    int ComboBreakThreshold() const { return comboBreakThreshold; }
    const Smeltry::Color& EnemyColor() const { return enemyColor; }
    const Smeltry::Color& EnvironmentColor() const { return environmentColor; }
    float SphereEdgeHardness() const { return sphereEdgeHardness; }

    // Being a static member, it can take the addresses of the private fields.
    static void Describe(Smeltry::TypeBuilder<CoolShotConfig>& t);

  private:
    Config::DoubleTapConfig doubleTapConfig;
    BasicCssConfig revolverHeadshotConfig;
    BasicCssConfig zombieKillConfig;
    BasicCssConfig executionKillConfig;
    BasicCssConfig explosionConfig;
    BasicCssConfig weakSpotConfig;
    BasicCssConfig shotgunConfig;
    BasicCssConfig zombieAttackConfig;
    BasicCssConfig projectileInterceptConfig;
    BasicCssConfig projectileDangerConfig;
    BasicCssConfig playerStunConfig;
    BasicCssConfig dunderkinKilledConfig;
    TutorialInfiniteCssConfig tutorialDoubleTapConfig;
    TutorialInfiniteCssConfig tutorialZombieAttackConfig;
    BasicCssConfig arcadeModeFiveSecondLeftConfig;
    // The numbers from here on are what a config with no fields reports. The defaults test checks
    // them, so a changed default has to be changed there as well.
    float leaveNodeEndingDelay = 0.15f;
    float leaveNodeEndingTransitionDuration = 0.5f;
    // Neither curve gets keys here, so its shape has to come from the asset.
    Smeltry::AnimationCurve zombieCssEfficiencyCurve;
    Smeltry::AnimationCurve zombieMinimalTimescale;
    // A time scale nearer 1 is nearer to normal speed, so a factor above 1 on the scale and one
    // below 1 on the duration both make slow motion milder: a scale of 0.3 times 2 is 0.6, and a
    // duration of 1 times 0.75 is 0.75.
    float apprenticeTimeScaleMultiplier = 2.0f;
    float apprenticeSlowDurationMultiplier = 0.75f;
    // A danger or cancel after a chain longer than this plays the combo-break sound.
    int comboBreakThreshold = 3;
    Smeltry::Color enemyColor;
    Smeltry::Color environmentColor;
    float sphereEdgeHardness = 1.5f;
};

}  // namespace Grimhollow::Config
