#include "range/register_types.h"

#include "engine/reflect/type_registry.h"
#include "range/shooting_range_pause_menu_handlers.h"

namespace Grimhollow {

void RegisterShootingRangeTypes() {
    Smeltry::TypeRegistry::Instance().Register<ShootingRange::ShootingRangePauseMenuHandlers>();
}

}  // namespace Grimhollow
