/*
 * Holds a gun's recoil settings as plain data: Describe opens the private fields to the reflection
 * system, and other code reads them through the getters. The record works nothing out itself, so
 * combining the base values with the stabilizer or steady perk values is left to the reader.
 */
#pragma once

#include "engine/math/animation_curve.h"
#include "engine/reflect/type_registry.h"
#include "foundation/utils/ranged_value.h"

namespace Grimhollow::Config {

// How a gun level kicks and recovers in the hand.
class GunRecoilConfig {
    SMELTRY_TYPE(GunRecoilConfig, void)

  public:
    // Curves and ranges are handed out by reference into this record, so a caller that keeps one
    // must not outlive it.
    const Smeltry::AnimationCurve& SensitivityRange() const { return sensitivityRange; }
    const Smeltry::AnimationCurve& RecoverSpeedRange() const { return recoverSpeedRange; }
    float TiltAngle() const { return tiltAngle; }
    const Tarsk::Utils::RangedValue& SpreadAngleRange() const { return spreadAngleRange; }
    const Tarsk::Utils::RangedValue& RecoilDistanceRange() const { return recoilDistanceRange; }
    float RecoilCatchDuration() const { return recoilCatchDuration; }
    float StabilizerRecoilMultiplier() const { return stabilizerRecoilMultiplier; }
    float StabilizerRecoilTimeScale() const { return stabilizerRecoilTimeScale; }
    bool CanBeAffectedBySteadyPerk() const { return canBeAffectedBySteadyPerk; }
    float SteadyPerkRecoilMultiplier() const { return steadyPerkRecoilMultiplier; }
    float SteadyPerkRecoilTimeScale() const { return steadyPerkRecoilTimeScale; }

    static void Describe(Smeltry::TypeBuilder<GunRecoilConfig>& t);

  private:
    Smeltry::AnimationCurve sensitivityRange;
    Smeltry::AnimationCurve recoverSpeedRange;
    float tiltAngle = -12.0f;
    Tarsk::Utils::RangedValue spreadAngleRange{-3.0f, 3.0f};
    Tarsk::Utils::RangedValue recoilDistanceRange{0.01f, 0.05f};
    float recoilCatchDuration = 0.06f;
    float stabilizerRecoilMultiplier = 0.5f;
    float stabilizerRecoilTimeScale = 1.5f;
    // Off by default, so a gun has to opt in. The two getters for the values below return them
    // whatever this flag says, so the reader has to check it first.
    bool canBeAffectedBySteadyPerk = false;
    float steadyPerkRecoilMultiplier = 0.65f;
    float steadyPerkRecoilTimeScale = 1.35f;
};

}  // namespace Grimhollow::Config
