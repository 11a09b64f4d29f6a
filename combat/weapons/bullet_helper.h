#pragma once

#include <cstdint>

namespace Grimhollow::Gameplay::Weapons {

// The global bullet and detonation counters. 0 never names a bullet or a detonation: it stands for
// damage that did not come from a bullet.
class BulletHelper {
  public:
    static std::uint32_t NextBulletID() { return ++globalBulletIDCounter; }
    static std::uint32_t NextDetonateID() { return ++globalDetonateIDCounter; }

  private:
    static inline std::uint32_t globalBulletIDCounter = 0;
    static inline std::uint32_t globalDetonateIDCounter = 0;
};

}  // namespace Grimhollow::Gameplay::Weapons
