#pragma once

#include <cstdint>

namespace Grimhollow::Gameplay::Weapons {

// Counts the pellets of one shell as one shot. Every pellet of a shell carries the shell's
// detonation id, so a hit with the id last let through is another pellet of the same shot. Ids
// start at 1, so a fresh gate lets any bullet through.
class OncePerDetonation {
  public:
    // Whether `detonationId` is the detonation the gate last let through or was told of.
    bool IsSame(std::uint32_t detonationId) const { return detonationId == last; }
    // True for the first hit of a detonation, which the gate then remembers.
    bool Pass(std::uint32_t detonationId) {
        if (IsSame(detonationId)) return false;
        last = detonationId;
        return true;
    }
    // For a hit that counts only once it had its effect.
    void Remember(std::uint32_t detonationId) { last = detonationId; }
    std::uint32_t Last() const { return last; }

  private:
    std::uint32_t last = 0;
};

}  // namespace Grimhollow::Gameplay::Weapons
