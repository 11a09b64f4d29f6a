#include "app/type_report.h"

#include "engine/data/asset.h"
#include "engine/data/content_creations.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/component.h"
#include "engine/scene/transform.h"

namespace Grimhollow::App {

namespace {

// Whether content files can hold an instance of `type`: a component other than a transform (every
// object has its own), a configuration record, or a record a field takes by its base type.
bool ContentCanMake(const Smeltry::TypeInfo& type) {
    const auto& registry = Smeltry::TypeRegistry::Instance();
    if (type.isObject) {
        if (!type.createObject) return false;
        const Smeltry::TypeInfo* component = registry.Find<Smeltry::Component>();
        const Smeltry::TypeInfo* transform = registry.Find<Smeltry::Transform>();
        const Smeltry::TypeInfo* asset = registry.Find<Smeltry::Asset>();
        const Smeltry::TypeInfo* text = registry.Find<Smeltry::TextAsset>();
        if (transform != nullptr && type.DerivesFrom(*transform)) return false;
        if (component != nullptr && type.DerivesFrom(*component)) return &type != component;
        return asset != nullptr && &type != asset && &type != text && type.DerivesFrom(*asset);
    }
    return type.createRecord && type.base != nullptr;
}

}  // namespace

std::vector<const Smeltry::TypeInfo*> TypesContentNeverMade() {
    std::vector<const Smeltry::TypeInfo*> never;
    for (const Smeltry::TypeInfo* type : Smeltry::TypeRegistry::Instance().Types()) {
        if (ContentCanMake(*type) && !Smeltry::ContentCreations::WasMade(*type)) never.push_back(type);
    }
    return never;
}

std::string TypesContentNeverMadeReport() {
    const std::vector<const Smeltry::TypeInfo*> never = TypesContentNeverMade();
    std::string report =
        "Types no scene, template or record of this run created: " + std::to_string(never.size()) + "\n";
    for (const Smeltry::TypeInfo* type : never) report += type->name + "\n";
    return report;
}

}  // namespace Grimhollow::App
