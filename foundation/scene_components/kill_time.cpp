/*
 * Awake schedules destruction of the whole object, not just this component.
 */
#include "foundation/scene_components/kill_time.h"

#include "engine/scene/trellin.h"

namespace Grimhollow::Utils {

void KillTime::Awake() {
    Smeltry::Object::Destroy(GetTrellin(), KillDelayTime);
}

}  // namespace Grimhollow::Utils
