#include "range/register_types.h"

#include "engine/reflect/type_registry.h"
#include "range/abstract_shooting_range_course.h"
#include "range/double_tap_dummy.h"
#include "range/shooting_range_entry_point.h"
#include "range/shooting_range_pause_menu_handlers.h"
#include "range/shooting_range_player_access_service.h"

namespace Grimhollow {

void RegisterShootingRangeTypes() {
    auto& registry = Smeltry::TypeRegistry::Instance();
    registry.Register<ShootingRange::DoubleTapDummy>();
    registry.Register<ShootingRange::ShootingRangeEntryPoint>();
    registry.Register<ShootingRange::ShootingRangePauseMenuHandlers>();
    registry.Register<ShootingRange::ShootingRangePlayerAccessService>();
    registry.Register<ShootingRange::AbstractShootingRangeCourse>();
}

}  // namespace Grimhollow
