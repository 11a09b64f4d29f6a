/*
 * Turns an object into a list of draw instructions, which create the rows of an inspector when
 * they are run under a parent transform. Init puts two configurations into a shared selector, one
 * for any target and one for Trellin objects. A configuration lists the reflected members of the
 * target's type and pairs each with a prefab; the Trellin one does so for each component, under a
 * divider and a label. Values are not read when instructions are made but when a member
 * instruction runs, so it first checks that its object still exists.
 */
#include "debug/menu/inspector_config.h"

#include <cstdio>
#include <typeinfo>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/math/color.h"
#include "engine/object/formatting.h"
#include "engine/object/object.h"
#include "engine/reflect/type_registry.h"
#include "engine/reflect/value_type.h"
#include "engine/scene/component.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/transform.h"
#include "engine/scene/trellin.h"
#include "engine/ui/text.h"

namespace VORN::DebugMenu {

namespace {

std::string InspectorNumber(float value) {
    char text[32];
    // Used for the parts of vectors and colours, where 0.126 shows as 0.13. A plain float member
    // goes through RoundTrip instead and is not cut to two decimals.
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
    return text;
}

std::string InspectorVector(std::initializer_list<float> parts) {
    // The parts 1 and 2.5 give "(1.00, 2.50)".
    std::string text = "(";
    bool first = true;
    for (const float part : parts) {
        if (!first) text += ", ";
        text += InspectorNumber(part);
        first = false;
    }
    return text + ")";
}

// A value as "{0}" formats it: numbers and flags as the game prints them, an engine object by its
// name and type, a record, list or map by its type's name, nothing held as an empty text.
std::string InspectorValueText(const Smeltry::ValueType& type, const void* address) {
    using Smeltry::ValueKind;
    // The address carries no type of its own. The casts below rely on the kind matching what is
    // really stored there.
    switch (type.kind) {
        case ValueKind::Bool:
            return *static_cast<const bool*>(address) ? "True" : "False";
        case ValueKind::Int:
            return std::to_string(type.getInt(address));
        case ValueKind::Float:
            // The value is narrowed to float first, so a member of higher precision shows only
            // what a float can hold.
            return Smeltry::Formatting::RoundTrip(static_cast<float>(type.getFloat(address)));
        case ValueKind::String:
            return *static_cast<const std::string*>(address);
        case ValueKind::Enum: {
            const long long value = type.getInt(address);
            const std::string name = Smeltry::TypeRegistry::Instance().EnumName(type.type, value);
            // A value without a registered name, such as a combination of flags, shows as its
            // number.
            return name.empty() ? std::to_string(value) : name;
        }
        case ValueKind::Vector2: {
            const auto& v = *static_cast<const glm::vec2*>(address);
            return InspectorVector({v.x, v.y});
        }
        case ValueKind::Vector3: {
            const auto& v = *static_cast<const glm::vec3*>(address);
            return InspectorVector({v.x, v.y, v.z});
        }
        case ValueKind::Vector4: {
            const auto& v = *static_cast<const glm::vec4*>(address);
            return InspectorVector({v.x, v.y, v.z, v.w});
        }
        case ValueKind::Quaternion: {
            const auto& q = *static_cast<const glm::quat*>(address);
            // The order is x, y, z, w, with the scalar last, although glm's quaternion constructor
            // takes w first.
            return InspectorVector({q.x, q.y, q.z, q.w});
        }
        case ValueKind::Color: {
            const auto& c = *static_cast<const Smeltry::Color*>(address);
            return "RGBA" + InspectorVector({c.r, c.g, c.b, c.a});
        }
        case ValueKind::Reference: {
            const Smeltry::Object* object = type.getReference(address);
            if (object == nullptr) return {};
            const Smeltry::TypeInfo* held = Smeltry::TypeRegistry::Instance().TypeOf(*object);
            // The type shown is that of the object actually held, which may derive from the
            // declared one. The declared target's name stands in when the registry does not know
            // the object.
            return object->Name() + " (" + (held != nullptr ? held->name : type.target.name) + ")";
        }
        case ValueKind::SharedRecord: {
            const Smeltry::TypeInfo* runtime = nullptr;
            if (type.sharedGet(address, &runtime) == nullptr) return {};
            // As with references, the type held at run time goes before the declared one.
            return runtime != nullptr ? runtime->name : type.name;
        }
        case ValueKind::Record:
        case ValueKind::List:
        case ValueKind::Map:
        case ValueKind::Opaque:
            return type.name;
    }
    // Reached only by a kind that has no case above.
    return type.name;
}

// Gives the registered run-time type of the target's object and, through address, where that
// object starts. Without an object both are null; an object of an unregistered type gives an
// address but may have no type.
const Smeltry::TypeInfo* TargetType(const InspectorTarget& target, const void*& address) {
    address = nullptr;
    if (Smeltry::Object* object = InspectedObject(target)) {
        // Casting to void pointer yields the start of the most derived object. That is the address
        // that belongs with the run-time type; a base pointer can point elsewhere in the object
        // under multiple inheritance.
        address = dynamic_cast<const void*>(object);
        return Smeltry::TypeRegistry::Instance().TypeOf(*object);
    }
    return nullptr;
}

bool IsSceneObject(const InspectorTarget& target) {
    return dynamic_cast<Smeltry::Trellin*>(InspectedObject(target)) != nullptr;
}

}  // namespace

InspectorTarget InspectorTargetOf(Smeltry::Object* object) {
    // The pointer is stored as exactly Object*. InspectedObject asks for that type, and any_cast
    // does not convert, so a target holding a derived pointer would look empty.
    return InspectorTarget(object);
}

Smeltry::Object* InspectedObject(const InspectorTarget& target) {
    // The pointer form of any_cast returns null on a type mismatch instead of throwing. The stored
    // pointer is only copied, not followed, so this works even after the object is gone.
    if (const auto* object = std::any_cast<Smeltry::Object*>(&target)) return *object;
    return nullptr;
}

const std::string& InspectorMember::Name() const {
    // The kind tells which of the two pointers is set; the other is null.
    return kind == Kind::Field ? field->name : property->name;
}

bool ReflectionUtils::IsDeprecated(const InspectorMember& member) {
    return member.kind == InspectorMember::Kind::Field ? member.field->deprecated
                                                       : member.property->deprecated;
}

std::string ReflectionUtils::ValueText(const InspectorMember& member, const InspectorTarget& target) {
    const void* mostDerived = nullptr;
    const Smeltry::TypeInfo* type = TargetType(target, mostDerived);
    if (type == nullptr || member.declaringType == nullptr) return {};
    // The member may be declared in a base class, and its accessor expects the address of that
    // base's part of the object. The start address is therefore moved from the run-time type up to
    // the declaring type before anything is read.
    const void* owner =
        Smeltry::detail::UpcastTo(*type, const_cast<void*>(mostDerived), *member.declaringType);
    if (owner == nullptr) return {};
    if (member.kind == InspectorMember::Kind::Field) {
        const Smeltry::FieldInfo& field = *member.field;
        if (field.value == nullptr) return {};
        return InspectorValueText(*field.value, field.address(const_cast<void*>(owner)));
    }
    const Smeltry::PropertyInfo& property = *member.property;
    std::string text;
    if (property.read && property.value != nullptr) {
        // The property hands its value to the callback by address, so the text is made inside the
        // callback. A property without a reader leaves the text empty.
        property.read(owner, [&](const void* value) { text = InspectorValueText(*property.value, value); });
    }
    return text;
}

void InspectorPrefabs::Describe(Smeltry::TypeBuilder<InspectorPrefabs>& t) {
    t.Field("simpleDataMember", &InspectorPrefabs::simpleDataMember);
    t.Field("dividerPrefab", &InspectorPrefabs::dividerPrefab);
    t.Field("labelPrefab", &InspectorPrefabs::labelPrefab);
}

void DataMemberBehaviour::Describe(Smeltry::TypeBuilder<DataMemberBehaviour>& t) {
    t.Field("memberNameText", &DataMemberBehaviour::memberNameText);
    t.Field("memberValueText", &DataMemberBehaviour::memberValueText);
}

void DataMemberBehaviour::Init(const InspectorMember& member, const InspectorTarget& targetObject) {
    if (Smeltry::Text* name = memberNameText.Get()) name->SetText(member.Name());
    Smeltry::Text* value = memberValueText.Get();
    if (value == nullptr) return;
    // Reading a property runs its getter, which may throw. The message then takes the place of the
    // value, and the remaining rows are still drawn.
    try {
        value->SetText(ReflectionUtils::ValueText(member, targetObject));
    } catch (const std::exception& failure) {
        value->SetText(failure.what());
    }
}

SimpleDrawInstruction::SimpleDrawInstruction(Smeltry::Trellin* prefab) : Prefab(prefab) {}

void SimpleDrawInstruction::Run(Smeltry::Transform* parent) const {
    // Without a prefab the instruction draws nothing.
    if (Smeltry::Trellin* prefab = Prefab.Get()) Smeltry::Instantiate(prefab, parent)->SetActive(true);
}

LabelDrawInstruction::LabelDrawInstruction(Smeltry::Trellin* prefab, std::string text)
    : Prefab(prefab), Text(std::move(text)) {}

void LabelDrawInstruction::Run(Smeltry::Transform* parent) const {
    Smeltry::Trellin* prefab = Prefab.Get();
    if (prefab == nullptr) return;
    Smeltry::Trellin* label = Smeltry::Instantiate(prefab, parent);
    // The text is set before the label becomes active. A prefab without a text component is still
    // shown, only unlabelled.
    if (auto* text = label->GetComponentInChildren<Smeltry::Text>(true)) text->SetText(Text);
    label->SetActive(true);
}

// The reference is made from TargetObject and not from the parameter, which has been moved from by
// then. Members are initialised in the order the class declares them, so TargetObject has to be
// declared before targetRef.
MemberDrawInstruction::MemberDrawInstruction(Smeltry::Trellin* prefab, InspectorMember member,
                                             InspectorTarget target)
    : Prefab(prefab),
      Member(member),
      TargetObject(std::move(target)),
      targetRef(InspectedObject(TargetObject)) {}

void MemberDrawInstruction::Run(Smeltry::Transform* parent) const {
    Smeltry::Trellin* prefab = Prefab.Get();
    if (prefab == nullptr) return;
    // The raw pointer stays non-null after its object is destroyed, while the reference no longer
    // resolves. That combination skips the row before Init can follow the stale pointer. A target
    // that never held an object passes the check.
    if (InspectedObject(TargetObject) != nullptr && targetRef.Get() == nullptr) return;
    Smeltry::Trellin* row = Smeltry::Instantiate(prefab, parent);
    if (auto* member = row->GetComponentInChildren<DataMemberBehaviour>(true))
        member->Init(Member, TargetObject);
    row->SetActive(true);
}

Selector<InspectorTarget, std::shared_ptr<InspectorConfig>>& InspectorConfig::ConfigSelector() {
    // Made on first use and shared by all callers, so what Init registers is seen everywhere.
    static Selector<InspectorTarget, std::shared_ptr<InspectorConfig>> selector;
    return selector;
}

namespace {

using ConfigPredicate = Selector<InspectorTarget, std::shared_ptr<InspectorConfig>>::Predicate;

// The static makes each call return the same shared pointer. Init needs that to remove what it
// added earlier, as two std::function objects cannot be compared with each other.
const ConfigPredicate& AnyTarget() {
    static const ConfigPredicate predicate =
        std::make_shared<const std::function<bool(const InspectorTarget&)>>(
            [](const InspectorTarget&) { return true; });
    return predicate;
}

const ConfigPredicate& SceneObjectTarget() {
    static const ConfigPredicate predicate =
        std::make_shared<const std::function<bool(const InspectorTarget&)>>(IsSceneObject);
    return predicate;
}

// Registers one matcher that accepts every member, so a configuration draws all of them with the
// same prefab until further matchers are added.
void UseSimpleDataMember(InspectorConfig& config, const InspectorPrefabs& templates) {
    config.PrefabSelector.AddMatcher(std::make_shared<const std::function<bool(const InspectorMember&)>>(
                                         [](const InspectorMember&) { return true; }),
                                     templates.simpleDataMember);
}

}  // namespace

void InspectorConfig::Init(const InspectorPrefabs& templates) {
    auto& selector = ConfigSelector();
    // Earlier registrations are taken out first, so calling Init again replaces both
    // configurations, and with them the prefabs they hold, instead of piling up more. A Trellin
    // satisfies both predicates, so keep the order of the two additions unless you have checked
    // how Selector chooses.
    selector.RemoveMatcher(AnyTarget());
    selector.RemoveMatcher(SceneObjectTarget());
    selector.AddMatcher(AnyTarget(), GetDefaultConfig(templates));
    selector.AddMatcher(SceneObjectTarget(), GetGameObjectConfig(templates));
}

std::shared_ptr<InspectorConfig> InspectorConfig::GetDefaultConfig(const InspectorPrefabs& templates) {
    auto config = std::make_shared<InspectorConfig>();
    UseSimpleDataMember(*config, templates);
    return config;
}

std::shared_ptr<InspectorConfig> InspectorConfig::GetGameObjectConfig(const InspectorPrefabs& templates) {
    auto config = std::make_shared<GameObjectInspectorConfig>();
    config->DividerPrefab = templates.dividerPrefab;
    config->LabelPrefab = templates.labelPrefab;
    UseSimpleDataMember(*config, templates);
    return config;
}

DrawInstructions InspectorConfig::GetDrawInstructions(const InspectorTarget& target) const {
    return MemberInstructions(target);
}

DrawInstructions InspectorConfig::MemberInstructions(const InspectorTarget& target) const {
    DrawInstructions instructions;
    for (const InspectorMember& member : GetDrawableMembers(target)) {
        // The prefab is chosen now, but the value is read in Run. If the selected reference is
        // empty, the instruction is still listed and draws nothing.
        instructions.push_back(
            std::make_unique<MemberDrawInstruction>(PrefabSelector.Select(member).Get(), member, target));
    }
    return instructions;
}

// Lists properties before fields, whatever class they come from, and drops deprecated members at
// the end. A target without an object, or with an unregistered type, gives an empty list.
std::vector<InspectorMember> InspectorConfig::GetDrawableMembers(const InspectorTarget& target) const {
    const void* address = nullptr;
    const Smeltry::TypeInfo* type = TargetType(target, address);
    if (type == nullptr) return {};
    const std::vector<InspectorMember> all = GetAllInstanceMembers(*type);
    std::vector<InspectorMember> result;
    if (IncludeProperties) {
        for (const InspectorMember& member : all) {
            // A property with index parameters cannot be read without arguments, so it is left
            // out.
            if (member.kind == InspectorMember::Kind::Property && member.property->indexParameters == 0)
                result.push_back(member);
        }
    }
    if (IncludeFields) {
        for (const InspectorMember& member : all) {
            if (member.kind == InspectorMember::Kind::Field) result.push_back(member);
        }
    }
    std::erase_if(result,
                  [](const InspectorMember& member) { return ReflectionUtils::IsDeprecated(member); });
    return result;
}

std::vector<InspectorMember> InspectorConfig::GetAllInstanceMembers(const Smeltry::TypeInfo& type) {
    const Smeltry::TypeInfo* root = Smeltry::TypeRegistry::Instance().Find<Smeltry::Object>();
    std::vector<InspectorMember> members;
    // Adds one class's properties and then its fields, each with that class as the declaring type,
    // which ValueText needs for its upcast. The entries point into the registry's type data and do
    // not copy it.
    auto listOwn = [&members](const Smeltry::TypeInfo& t, bool inherited) {
        for (const Smeltry::PropertyInfo& p : t.properties) {
            if (!p.display || (inherited && p.access == Smeltry::FieldAccess::Private)) continue;
            members.push_back({InspectorMember::Kind::Property, nullptr, &p, &t});
        }
        for (const Smeltry::FieldInfo& f : t.fields) {
            if (inherited && f.access == Smeltry::FieldAccess::Private) continue;
            members.push_back({InspectorMember::Kind::Field, &f, nullptr, &t});
        }
    };
    listOwn(type, false);
    for (const Smeltry::TypeInfo* base = type.base; base != nullptr; base = base->base) listOwn(*base, true);
    for (const Smeltry::TypeInfo* base = type.base; base != nullptr && base != root; base = base->base) {
        for (const Smeltry::FieldInfo& f : base->fields)
            members.push_back({InspectorMember::Kind::Field, &f, nullptr, base});
    }
    return members;
}

DrawInstructions GameObjectInspectorConfig::GetDrawInstructions(const InspectorTarget& target) const {
    auto* object = dynamic_cast<Smeltry::Trellin*>(InspectedObject(target));
    // Anything other than a Trellin gets the plain member list.
    if (object == nullptr) return InspectorConfig::GetDrawInstructions(target);
    DrawInstructions instructions;
    // Only the components are described, in the order GetComponents returns them; the Trellin's
    // own members are not listed. A component with three drawable members yields five
    // instructions: divider, label and three rows.
    for (Smeltry::Component* component : object->GetComponents<Smeltry::Component>()) {
        const Smeltry::TypeInfo* type = Smeltry::TypeRegistry::Instance().TypeOf(*component);
        instructions.push_back(std::make_unique<SimpleDrawInstruction>(DividerPrefab.Get()));
        // An unregistered component still gets a heading, taken from its C++ type name, but no
        // rows, as its members are unknown.
        instructions.push_back(std::make_unique<LabelDrawInstruction>(
            LabelPrefab.Get(), type != nullptr ? type->name : Smeltry::DemangledName(typeid(*component))));
        // Each component becomes a target of its own, so the check in Run follows that component's
        // lifetime and not the Trellin's. The instructions are held by unique_ptr and have to be
        // moved across.
        for (auto& member : MemberInstructions(InspectorTargetOf(component)))
            instructions.push_back(std::move(member));
    }
    return instructions;
}

}  // namespace VORN::DebugMenu
