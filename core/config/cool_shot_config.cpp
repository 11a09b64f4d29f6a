/*
 * Ties the slow-motion config's members to the key names used in its asset, which is how the
 * loader fills private fields that have no setters. The strings are the file format: renaming a
 * member is harmless, but renaming a key cuts off the assets that already use it.
 */
#include "core/config/cool_shot_config.h"

namespace Grimhollow::Config {

// A member added to the class also needs a line here, or its key in the asset has no field to go
// to. A key the asset leaves out keeps the member's initial value.
void CoolShotConfig::Describe(Smeltry::TypeBuilder<CoolShotConfig>& t) {
    t.Field("doubleTapConfig", &CoolShotConfig::doubleTapConfig);
    t.Field("revolverHeadshotConfig", &CoolShotConfig::revolverHeadshotConfig);
    t.Field("zombieKillConfig", &CoolShotConfig::zombieKillConfig);
    t.Field("executionKillConfig", &CoolShotConfig::executionKillConfig);
    t.Field("explosionConfig", &CoolShotConfig::explosionConfig);
    t.Field("weakSpotConfig", &CoolShotConfig::weakSpotConfig);
    t.Field("shotgunConfig", &CoolShotConfig::shotgunConfig);
    t.Field("zombieAttackConfig", &CoolShotConfig::zombieAttackConfig);
    t.Field("projectileInterceptConfig", &CoolShotConfig::projectileInterceptConfig);
    t.Field("projectileDangerConfig", &CoolShotConfig::projectileDangerConfig);
    t.Field("playerStunConfig", &CoolShotConfig::playerStunConfig);
    t.Field("dunderkinKilledConfig", &CoolShotConfig::dunderkinKilledConfig);
    t.Field("tutorialDoubleTapConfig", &CoolShotConfig::tutorialDoubleTapConfig);
    t.Field("tutorialZombieAttackConfig", &CoolShotConfig::tutorialZombieAttackConfig);
    t.Field("arcadeModeFiveSecondLeftConfig", &CoolShotConfig::arcadeModeFiveSecondLeftConfig);
    t.Field("leaveNodeEndingDelay", &CoolShotConfig::leaveNodeEndingDelay);
    t.Field("leaveNodeEndingTransitionDuration", &CoolShotConfig::leaveNodeEndingTransitionDuration);
    t.Field("zombieCssEfficiencyCurve", &CoolShotConfig::zombieCssEfficiencyCurve);
    // Written with a small s, unlike the apprentice key below; assets spell it the same way.
    t.Field("zombieMinimalTimescale", &CoolShotConfig::zombieMinimalTimescale);
    t.Field("apprenticeTimeScaleMultiplier", &CoolShotConfig::apprenticeTimeScaleMultiplier);
    t.Field("apprenticeSlowDurationMultiplier", &CoolShotConfig::apprenticeSlowDurationMultiplier);
    t.Field("comboBreakThreshold", &CoolShotConfig::comboBreakThreshold);
    t.Field("enemyColor", &CoolShotConfig::enemyColor);
    t.Field("environmentColor", &CoolShotConfig::environmentColor);
    t.Field("sphereEdgeHardness", &CoolShotConfig::sphereEdgeHardness);
}

}  // namespace Grimhollow::Config
