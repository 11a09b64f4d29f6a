#pragma once

namespace Grimhollow::Gameplay::Weapons {

// One fired round, as the rig's listeners see it: which bullet it was and what it sets off.
struct Ammo {
    int bulletId = 0;
    int detonationId = 0;
};

}  // namespace Grimhollow::Gameplay::Weapons
