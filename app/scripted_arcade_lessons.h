#pragma once

#include "app/scripted_gun_reload.h"

namespace Grimhollow::Gameplay::Weapons {
class Gun;
}

namespace Grimhollow::Gameplay {

class AbstractPlayerGunBehaviour;

// The arcade tutorial's gun lessons, as the scripted player reads them: its secondary-gun lesson has
// shown the holster and waits for the gun to be drawn.
bool ArcadeLessonWantsTheSecondaryDrawn();

// The arcade tutorial's gun lessons are over: the secondary gun goes back to the holster.
bool ArcadeLessonsDone();

// Between fights a lesson waiting for the secondary gun's reload has it reloaded as soon as it has
// fired, however little it spent; otherwise the ordinary lull rule stands.
LullReload ArcadeLessonLullReload(const Weapons::Gun& gun, const AbstractPlayerGunBehaviour& guns,
                                  LullReload ordinary);

}  // namespace Grimhollow::Gameplay
