#include "foundation/register_types.h"

#include "engine/reflect/type_registry.h"
#include "foundation/di/dependency_container.h"
#include "foundation/guid_reference/guid_reference_component.h"
#include "foundation/utils/ranged_value.h"
#include "foundation/utils/remap_value.h"

namespace Grimhollow {

void RegisterFoundationTypes() {
    auto& registry = Smeltry::TypeRegistry::Instance();
    registry.Register<Sockwell::DependencyContainer>();
    registry.Register<Tarsk::Utils::RangedValue>();
    registry.Register<Tarsk::Utils::RemapValue>();
    registry.Register<Grimhollow::Utils::GuidReference::GuidReferenceComponent::ReferencedObject>();
    registry.Register<Grimhollow::Utils::GuidReference::GuidReferenceComponent>();
}

}  // namespace Grimhollow
