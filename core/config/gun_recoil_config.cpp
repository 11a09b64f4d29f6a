/*
 * Binds the recoil settings to the names they carry in content, so a member can be renamed without
 * touching content as long as its string stays the same. No field is given a limit here, so code
 * that reads them cannot count on one, for instance on a multiplier staying below 1.
 */
#include "core/config/gun_recoil_config.h"

namespace Grimhollow::Config {

void GunRecoilConfig::Describe(Smeltry::TypeBuilder<GunRecoilConfig>& t) {
    t.Field("sensitivityRange", &GunRecoilConfig::sensitivityRange);
    t.Field("recoverSpeedRange", &GunRecoilConfig::recoverSpeedRange);
    t.Field("tiltAngle", &GunRecoilConfig::tiltAngle);
    t.Field("spreadAngleRange", &GunRecoilConfig::spreadAngleRange);
    t.Field("recoilDistanceRange", &GunRecoilConfig::recoilDistanceRange);
    t.Field("recoilCatchDuration", &GunRecoilConfig::recoilCatchDuration);
    t.Field("stabilizerRecoilMultiplier", &GunRecoilConfig::stabilizerRecoilMultiplier);
    t.Field("stabilizerRecoilTimeScale", &GunRecoilConfig::stabilizerRecoilTimeScale);
    t.Field("canBeAffectedBySteadyPerk", &GunRecoilConfig::canBeAffectedBySteadyPerk);
    t.Field("steadyPerkRecoilMultiplier", &GunRecoilConfig::steadyPerkRecoilMultiplier);
    t.Field("steadyPerkRecoilTimeScale", &GunRecoilConfig::steadyPerkRecoilTimeScale);
}

}  // namespace Grimhollow::Config
