#include "combat/weapons/bullet_impact_service.h"

#include "core/config/bullet_impact_data_library.h"
#include "core/config/content_library.h"
#include "core/startup/core_scene.h"
#include "foundation/scenes/scene_broadcaster.h"

namespace Grimhollow::Gameplay::Weapons {

BulletImpactService::BulletImpactService() {
    Tarsk::Utils::SceneBroadcaster::RegisterReceiver(this);
    if (const Config::ContentLibrary* library = Core::CoreScene::ContentLibrary()) {
        impactDataLibrary = library->BulletImpactDataLibrary();
    }
}

}  // namespace Grimhollow::Gameplay::Weapons
