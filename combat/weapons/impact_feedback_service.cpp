#include "combat/weapons/impact_feedback_service.h"

#include "foundation/scenes/scene_broadcaster.h"

namespace Grimhollow::Gameplay::Weapons {

ImpactFeedbackService::ImpactFeedbackService() {
    Tarsk::Utils::SceneBroadcaster::RegisterReceiver(this);
}

}  // namespace Grimhollow::Gameplay::Weapons
