/*
 * Answers questions about types described in the type registry, and walks, reads and writes the
 * objects behind them by address. A walk starts from a root view: Walker goes through the
 * described fields level by level, turns the addresses it finds into views, hands these to the
 * visitor and descends into objects it has not walked yet. Member queries wrap each level's
 * descriptions in type-erased MemberRefs, filter them by access and then by kind. Reads and writes
 * first convert the target's address to that of the part the declaring type describes, and report
 * misuse through argument exceptions. The refs handed out point into the type descriptions and own
 * nothing.
 */
#include "foundation/reflection/reflection_utils.h"

#include <set>

#include <fmt/format.h>
#include <utility>

namespace Tarsk::Utils::Reflection {

namespace {

using Smeltry::TypeInfo;
using Smeltry::ValueKind;
using Smeltry::ValueType;

// The address stays null for a null handle and for an opaque value, which is how Value knows to
// skip them. Lists and maps do not get here, because Value deals with them first.
ObjectView ViewOf(const ValueType& value, void* address) {
    ObjectView view;
    view.value = &value;
    switch (value.kind) {
        case ValueKind::Record:
            view.address = address;
            view.type = value.recordType ? value.recordType() : nullptr;
            break;
        case ValueKind::SharedRecord:
            // The call follows the shared pointer to its record and fills in the type at the same
            // time.
            view.address = value.sharedGet(address, &view.type);
            break;
        case ValueKind::Reference:
            if (Smeltry::Object* o = value.getReference(address)) {
                view.object = o;
                // Casting to void* gives the start of the complete object. RootView computes the
                // address the same way, so the visited set recognises an object whichever route
                // led to it.
                view.address = dynamic_cast<void*>(o);
                view.type = Smeltry::TypeRegistry::Instance().TypeOf(*o);
            }
            break;
        case ValueKind::Opaque:
            break;  // nothing to read
        default:
            // A plain value keeps a null type, so it is reported but never descended into.
            view.address = address;
            break;
    }
    return view;
}

class Walker {
  public:
    explicit Walker(const ReflectionUtils::Visit& visit) : visit_(visit) {}

    // The object is marked before its fields are touched, so a reference leading back to it is
    // reported but not walked again. With a.other = b and b.other = a, the walk enters a, then b,
    // meets a once more and turns back. Levels run from the run-time type down to its bases, so
    // own fields come before inherited ones.
    void Descend(const ObjectView& o) {
        visited_.emplace(o.address, o.type);
        for (const TypeInfo* level = o.type; level != nullptr; level = level->base) {
            // A base can sit at an offset inside the object, and f.address expects the part its
            // level describes, so the address is converted again for each level.
            void* sub = Smeltry::detail::UpcastTo(*o.type, o.address, *level);
            if (sub == nullptr) break;
            for (const Smeltry::FieldInfo& f : level->fields) {
                if (f.value == nullptr || !f.address) continue;
                Value(o, FieldRef{&f, level}, *f.value, f.address(sub));
            }
        }
    }

  private:
    // A list calls this again for each element with the same parent and field, so nested lists
    // flatten in element order.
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
        // Visiting comes before the visited check: an object held by two fields is reported twice,
        // while its own fields are walked the first time only.
        visit_(parent, field, current);
        if (current.type != nullptr && !visited_.contains({current.address, current.type})) Descend(current);
    }

    // Kept by reference, so the function must outlive the walker. Walk ensures this by using a
    // temporary walker within its own call.
    const ReflectionUtils::Visit& visit_;
    // Keyed by type as well as address: a record held by value as the first member of another
    // shares its address.
    std::set<std::pair<const void*, const TypeInfo*>> visited_;
};

}  // namespace

// Falls back from the registered name to the C++ run-time type of an engine object, then to the
// declared type, so an unregistered or plain value still gets a name.
std::string ObjectView::TypeName() const {
    if (type != nullptr) return type->name;
    if (object != nullptr) return Smeltry::DemangledName(typeid(*object));
    return value != nullptr ? value->name : std::string("null");
}

void ReflectionUtils::Walk(const ObjectView& root, const Visit& visit) {
    if (root.IsNull()) throw Smeltry::ArgumentNullException("targetObject");
    // The root itself is not passed to the visitor unless something below refers back to it.
    Walker(visit).Descend(root);
}

// Ignores access altogether; GetAllSerializedFields relies on seeing public and non-public fields
// alike.
std::vector<FieldRef> ReflectionUtils::GetAllFields(const TypeInfo& type) {
    std::vector<FieldRef> out;
    for (const TypeInfo* t = &type; t != nullptr; t = t->base) {
        for (const auto& f : t->fields) out.push_back(FieldRef{&f, t});
    }
    return out;
}

namespace {

// Anything that is not Public, protected included, counts as NonPublic. For example Instance |
// Public is 4 | 16 = 20, which takes public members only, while Static | Public lacks the Instance
// bit and takes none.
bool Selected(Smeltry::FieldAccess access, BindingFlags flags) {
    if (!HasFlag(flags, BindingFlags::Instance)) return false;
    const bool isPublic = access == Smeltry::FieldAccess::Public;
    return isPublic ? HasFlag(flags, BindingFlags::Public) : HasFlag(flags, BindingFlags::NonPublic);
}

// The address of the part of `target` that `declaring` describes; an ArgumentException when the
// target is not one.
void* OwnerOf(const ObjectView& target, const TypeInfo& declaring) {
    void* owner =
        target.type != nullptr ? Smeltry::detail::UpcastTo(*target.type, target.address, declaring) : nullptr;
    if (owner == nullptr) throw Smeltry::ArgumentException("The target object is not a " + declaring.name);
    return owner;
}

}  // namespace

namespace {
// Calls `f` with the member's own description, whatever its kind.
template <class F>
decltype(auto) OnInfo(const MemberRef& member, F&& f) {
    // The info pointer is untyped, so kind alone decides the cast and the two must agree, as the
    // MemberRef constructors make them do. Method leaves the switch so that every path ends in a
    // return.
    switch (member.kind) {
        case MemberKind::Field:
            return f(*static_cast<const Smeltry::FieldInfo*>(member.info));
        case MemberKind::Property:
            return f(*static_cast<const Smeltry::PropertyInfo*>(member.info));
        case MemberKind::Event:
            return f(*static_cast<const Smeltry::EventInfo*>(member.info));
        case MemberKind::Method:
            break;
    }
    return f(*static_cast<const Smeltry::MethodInfo*>(member.info));
}
}  // namespace

const std::string& MemberRef::Name() const {
    // The explicit reference return type matters: without it the lambda would return a copy, and
    // Name would hand out a reference to a destroyed temporary.
    return OnInfo(*this, [](const auto& info) -> const std::string& { return info.name; });
}

Smeltry::FieldAccess MemberRef::Access() const {
    return OnInfo(*this, [](const auto& info) { return info.access; });
}

FieldRef MemberRef::AsField() const {
    // Asking for the wrong kind yields an empty ref whose info is null, so check kind before using
    // the result. The other conversions below behave the same way.
    return kind == MemberKind::Field ? FieldRef{static_cast<const Smeltry::FieldInfo*>(info), declaringType}
                                     : FieldRef{};
}
PropertyRef MemberRef::AsProperty() const {
    return kind == MemberKind::Property
               ? PropertyRef{static_cast<const Smeltry::PropertyInfo*>(info), declaringType}
               : PropertyRef{};
}
EventRef MemberRef::AsEvent() const {
    return kind == MemberKind::Event ? EventRef{static_cast<const Smeltry::EventInfo*>(info), declaringType}
                                     : EventRef{};
}
MethodRef MemberRef::AsMethod() const {
    return kind == MemberKind::Method
               ? MethodRef{static_cast<const Smeltry::MethodInfo*>(info), declaringType}
               : MethodRef{};
}

std::vector<FieldRef> ReflectionUtils::GetAllFields(const TypeInfo& type, BindingFlags flags) {
    return GetAllMembers<FieldRef>(type, flags);
}

std::vector<PropertyRef> ReflectionUtils::GetAllProperties(const TypeInfo& type, BindingFlags flags) {
    return GetAllMembers<PropertyRef>(type, flags);
}

std::vector<EventRef> ReflectionUtils::GetAllEvents(const TypeInfo& type, BindingFlags flags) {
    return GetAllMembers<EventRef>(type, flags);
}

std::vector<MethodRef> ReflectionUtils::GetAllMethods(const TypeInfo& type, BindingFlags flags) {
    return GetAllMembers<MethodRef>(type, flags);
}

std::vector<MemberRef> ReflectionUtils::GetAllMembers(const TypeInfo& type, BindingFlags flags) {
    // Passing a function selects the template that climbs the hierarchy. The template taking flags
    // calls this method, so choosing it here would recurse without end.
    return GetAllMembers<MemberRef>(
        type, std::function<std::vector<MemberRef>(const TypeInfo&)>([flags](const TypeInfo& level) {
            std::vector<MemberRef> out;
            for (const auto& f : level.fields) {
                // The ref points at the element inside the level's own list, so it is valid only
                // while that description stays in place.
                if (Selected(f.access, flags)) out.emplace_back(FieldRef{&f, &level});
            }
            for (const auto& p : level.properties) {
                if (Selected(p.access, flags)) out.emplace_back(PropertyRef{&p, &level});
            }
            for (const auto& e : level.events) {
                if (Selected(e.access, flags)) out.emplace_back(EventRef{&e, &level});
            }
            for (const auto& m : level.methods) {
                if (Selected(m.access, flags)) out.emplace_back(MethodRef{&m, &level});
            }
            return out;
        }));
}

const Smeltry::ValueType* ReflectionUtils::DeclaredValue(const MemberRef& member) {
    // Null tells the typed TryGetValue that there is no declared type to compare, so it gives up
    // before reading anything.
    if (member.IsNull()) return nullptr;
    if (member.kind == MemberKind::Field) return member.AsField().info->value;
    if (member.kind == MemberKind::Property) return member.AsProperty().info->value;
    return nullptr;
}

// Expects a non-null member, which GetValue and TryGetValue check beforehand. A default MemberRef
// has kind Field, so it would pass the first test with a null description.
std::any ReflectionUtils::ReadMember(const MemberRef& member, const ObjectView& target) {
    if (member.kind == MemberKind::Field) {
        const Smeltry::FieldInfo& field = *member.AsField().info;
        void* address = field.address(OwnerOf(target, *member.declaringType));
        // A field whose value has no boxing function reads as an empty any rather than an error.
        return field.value != nullptr && field.value->box != nullptr ? field.value->box(address) : std::any();
    }
    if (member.kind == MemberKind::Property) {
        return member.AsProperty().info->get(OwnerOf(target, *member.declaringType));
    }
    throw Smeltry::ArgumentException("The given member is not a property or field");
}

// The search runs from the run-time type towards its bases, so a derived field hides a base field
// of the same name and only the nearest one is written.
void ReflectionUtils::WriteField(const ObjectView& target, const std::string& name, const std::any& value) {
    if (!value.has_value()) throw Smeltry::ArgumentNullException("value");
    for (const TypeInfo* level = target.type; level != nullptr; level = level->base) {
        const Smeltry::FieldInfo* field = level->FindField(name);
        if (field == nullptr) continue;
        const Smeltry::ValueType* declared = field->value;
        // The order of these tests matters: the declaration is checked before it is used, and
        // unbox comes last because it does the actual write, returning false when it refuses the
        // value.
        if (declared == nullptr || declared->unbox == nullptr ||
            !declared->unbox(field->address(OwnerOf(target, *level)), value)) {
            throw Smeltry::ArgumentException(
                fmt::format("Given value cannot be assigned to field: {0} of type: {1}", name,
                            declared != nullptr ? declared->name : field->type.name));
        }
        return;
    }
    throw Smeltry::ArgumentException("The field: " + name + " doesn't exist on the target object");
}

void ReflectionUtils::WriteProperty(const ObjectView& target, const std::string& name,
                                    const std::any& value) {
    if (!value.has_value()) throw Smeltry::ArgumentNullException("value");
    for (const TypeInfo* level = target.type; level != nullptr; level = level->base) {
        for (const Smeltry::PropertyInfo& property : level->properties) {
            if (property.name != name) continue;
            // Without an accepts function the types must match exactly; an int is not converted to
            // float.
            const bool suitable = property.value->accepts != nullptr ? property.value->accepts(value)
                                                                     : value.type() == property.value->type;
            if (!suitable) {
                throw Smeltry::ArgumentException(
                    fmt::format("Given value cannot be assigned to property: {0} of type: {1}", name,
                                property.value->name));
            }
            // The type is tested before the setter, so a value of the wrong type for a read-only
            // property is reported as a type error.
            if (!property.set) throw Smeltry::ArgumentException(name + " has no set method");
            property.set(OwnerOf(target, *level), value);
            return;
        }
    }
    throw Smeltry::ArgumentException("The property: " + name + " doesn't exist on the target object");
}

std::vector<FieldRef> ReflectionUtils::GetAllSerializedFields(const TypeInfo& type, bool includePublic) {
    std::vector<FieldRef> out;
    for (const FieldRef& f : GetAllFields(type)) {
        const bool isPublic = f.info->access == Smeltry::FieldAccess::Public;
        // Non-public fields need the serialized mark, whereas public ones depend on includePublic
        // alone and are left out when it is false, whatever their mark.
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
