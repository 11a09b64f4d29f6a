#pragma once

namespace Grimhollow::Gameplay::Damage {

// The computed damage of one hit. The default (nothing, not critical) is what a hit whose damage was
// never computed carries, such as a dodged one.
struct DamageInfo {
    DamageInfo() = default;
    DamageInfo(float rawDamage, float damageDealt, bool isCriticalHit)
        : RawDamage(rawDamage),
          DamageDealt(damageDealt),
          IsCriticalHit(isCriticalHit),
          IsMinorHit(damageDealt < rawDamage) {}

    // Taken from the hit part's pool (which loses at most what it has left).
    float RawDamage = 0.0f;
    // Passed on to the zombie's core health.
    float DamageDealt = 0.0f;
    bool IsCriticalHit = false;
    bool IsMinorHit = false;
};

}  // namespace Grimhollow::Gameplay::Damage
