#include "foundation/reflection/reflection_utils.h"

#include <set>
#include <utility>

namespace Tarsk::Utils::Reflection {

namespace {

using Smeltry::TypeInfo;
using Smeltry::ValueKind;
using Smeltry::ValueType;

ObjectView ViewOf(const ValueType& value, void* address) {
    ObjectView view;
    view.value = &value;
    switch (value.kind) {
        case ValueKind::Record:
            view.address = address;
            view.type = value.recordType ? value.recordType() : nullptr;
            break;
        case ValueKind::SharedRecord:
            view.address = value.sharedGet(address, &view.type);
            break;
        case ValueKind::Reference:
            if (Smeltry::Object* o = value.getReference(address)) {
                view.object = o;
                view.address = dynamic_cast<void*>(o);
                view.type = Smeltry::TypeRegistry::Instance().TypeOf(*o);
            }
            break;
        case ValueKind::Opaque:
            break;  // nothing to read
        default:
            view.address = address;
            break;
    }
    return view;
}

class Walker {
  public:
    explicit Walker(const ReflectionUtils::Visit& visit) : visit_(visit) {}

    void Descend(const ObjectView& o) {
        visited_.emplace(o.address, o.type);
        for (const TypeInfo* level = o.type; level != nullptr; level = level->base) {
            void* sub = Smeltry::detail::UpcastTo(*o.type, o.address, *level);
            if (sub == nullptr) break;
            for (const Smeltry::FieldInfo& f : level->fields) {
                if (f.value == nullptr || !f.address) continue;
                Value(o, FieldRef{&f, level}, *f.value, f.address(sub));
            }
        }
    }

  private:
    void Value(const ObjectView& parent, const FieldRef& field, const ValueType& value, void* address) {
        switch (value.kind) {
            case ValueKind::List: {
                // The collection itself is not reported; its elements are, under the same field.
                if (value.at == nullptr) return;  // a list of flags holds no objects
                const ValueType& element = *value.element();
                const std::size_t n = value.size(address);
                for (std::size_t i = 0; i < n; ++i) Value(parent, field, element, value.at(address, i));
                return;
            }
            case ValueKind::Map:
                return;
            default:
                break;
        }
        const ObjectView current = ViewOf(value, address);
        if (current.IsNull()) return;
        visit_(parent, field, current);
        if (current.type != nullptr && !visited_.contains({current.address, current.type})) Descend(current);
    }

    const ReflectionUtils::Visit& visit_;
    // Keyed by type as well as address: a record held by value as the first member of another
    // shares its address.
    std::set<std::pair<const void*, const TypeInfo*>> visited_;
};

}  // namespace

std::string ObjectView::TypeName() const {
    if (type != nullptr) return type->name;
    if (object != nullptr) return Smeltry::DemangledName(typeid(*object));
    return value != nullptr ? value->name : std::string("null");
}

void ReflectionUtils::Walk(const ObjectView& root, const Visit& visit) {
    if (root.IsNull()) throw Smeltry::ArgumentNullException("targetObject");
    Walker(visit).Descend(root);
}

std::vector<FieldRef> ReflectionUtils::GetAllFields(const TypeInfo& type) {
    std::vector<FieldRef> out;
    for (const TypeInfo* t = &type; t != nullptr; t = t->base) {
        for (const auto& f : t->fields) out.push_back(FieldRef{&f, t});
    }
    return out;
}

std::vector<FieldRef> ReflectionUtils::GetAllSerializedFields(const TypeInfo& type, bool includePublic) {
    std::vector<FieldRef> out;
    for (const FieldRef& f : GetAllFields(type)) {
        const bool isPublic = f.info->access == Smeltry::FieldAccess::Public;
        if ((isPublic && includePublic) || (!isPublic && f.info->serialized)) out.push_back(f);
    }
    return out;
}

const std::vector<const TypeInfo*>& ReflectionUtils::GetAllTypes() {
    return Smeltry::TypeRegistry::Instance().Types();
}

std::vector<const TypeInfo*> ReflectionUtils::GetAllTypesExtending(const TypeInfo& type) {
    std::vector<const TypeInfo*> out;
    for (const TypeInfo* t : GetAllTypes()) {
        if (t->DerivesFrom(type)) out.push_back(t);
    }
    return out;
}

std::vector<const TypeInfo*> ReflectionUtils::GetAllCogworkTypes() {
    return Smeltry::TypeRegistry::Instance().ComponentTypes();
}

}  // namespace Tarsk::Utils::Reflection
