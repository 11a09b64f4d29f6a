#include "foundation/register_types.h"

#include "engine/reflect/type_registry.h"
#include "foundation/di/dependency_container.h"

namespace Grimhollow {

void RegisterFoundationTypes() {
    auto& registry = Smeltry::TypeRegistry::Instance();
    registry.Register<Sockwell::DependencyContainer>();
}

}  // namespace Grimhollow
