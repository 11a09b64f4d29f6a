#pragma once

namespace Grimhollow::Gameplay::Damage {

// The computed damage of one hit; the default value stands for a hit whose damage was not computed.
struct DamageInfo {
    DamageInfo() = default;
    DamageInfo(float rawDamage, float damageDealt, bool isCriticalHit)
        : RawDamage(rawDamage),
          DamageDealt(damageDealt),
          IsCriticalHit(isCriticalHit),
          IsMinorHit(damageDealt < rawDamage) {}

    float RawDamage = 0.0f;
    float DamageDealt = 0.0f;
    bool IsCriticalHit = false;
    bool IsMinorHit = false;
};

}  // namespace Grimhollow::Gameplay::Damage
