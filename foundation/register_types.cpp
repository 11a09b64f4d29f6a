#include "foundation/register_types.h"

#include "engine/reflect/type_registry.h"
#include "foundation/di/dependency_container.h"
#include "foundation/update/distributive_update_system.h"

namespace Grimhollow {

void RegisterFoundationTypes() {
    auto& registry = Smeltry::TypeRegistry::Instance();
    registry.Register<Sockwell::DependencyContainer>();
    Tarsk::Utils::DistributiveUpdate::RegisterDistributiveUpdateTypes(registry);
}

}  // namespace Grimhollow
