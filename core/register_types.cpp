#include "core/register_types.h"

#include "engine/reflect/type_registry.h"

namespace Grimhollow {

void RegisterCoreTypes() {
    [[maybe_unused]] auto& registry = Smeltry::TypeRegistry::Instance();
}

}  // namespace Grimhollow
