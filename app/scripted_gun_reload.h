#pragma once

namespace Grimhollow::Gameplay::Weapons {
class Gun;
}

namespace Grimhollow::Gameplay {

// What the scripted player does with its gun while no zombie is to be shot.
enum class LullReload {
    // Nothing: the walk may go on.
    None,
    // Press the eject button: the gun has spent half its load or more and the belt has more.
    Eject,
    // The gun is open and waits for its magazine, cylinder or shells: bring it to the belt.
    Reload,
};

// Between fights a player reloads a gun that has spent half of what it holds, so the next fight
// does not open with a reload in a zombie's reach. Every kind counts its load its own way: a
// magazine gun its magazine and the round in the chamber, a revolver its cylinder, the tube shotgun
// its shells (the belt then offers only the missing ones, seated one at a time). A gun whose
// ejection is locked (a tube shotgun mid-cycle) or whose belt is empty is left as it is.
LullReload LullReloadOf(const Weapons::Gun& gun);

}  // namespace Grimhollow::Gameplay
