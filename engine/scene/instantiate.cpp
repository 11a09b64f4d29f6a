/*
 * Deep-copies a hierarchy through the type registry in two passes. CloneTree first makes every
 * object and component and records each original's id with its copy; CopyFields then fills the
 * components, looking references up in that map. The passes cannot be merged, since a field may
 * refer to a component made later in the walk. CloneInactive keeps the copy inactive throughout,
 * and Instantiate places it and only then wakes it.
 */
#include "engine/scene/instantiate.h"

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/math/color.h"
#include "engine/object/debug.h"
#include "engine/object/exceptions.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"
#include "engine/scene/scene_manager.h"

namespace Smeltry {

namespace {

// Originals to their copies, by the original's instance id.
using CloneMap = std::unordered_map<InstanceId, Object*>;

// Declared ahead because the two functions call each other: a record's fields are values, and a
// value may be a record.
void CopyFields(const TypeInfo& type, const void* from, void* to, const CloneMap& clones);

// Overwrites a value that already exists at `to`, recursing through records, lists and maps, so a
// reference at any depth goes through `clones`.
void CopyValue(const ValueType& type, const void* from, void* to, const CloneMap& clones) {
    switch (type.kind) {
        case ValueKind::Bool:
            *static_cast<bool*>(to) = *static_cast<const bool*>(from);
            return;
        // The kind does not tell which C++ type is stored, so the copy goes through the type's own
        // accessors and not a cast.
        case ValueKind::Int:
        case ValueKind::Enum:
            type.setInt(to, type.getInt(from));
            return;
        case ValueKind::Float:
            type.setFloat(to, type.getFloat(from));
            return;
        case ValueKind::String:
            *static_cast<std::string*>(to) = *static_cast<const std::string*>(from);
            return;
        case ValueKind::Vector2:
            *static_cast<glm::vec2*>(to) = *static_cast<const glm::vec2*>(from);
            return;
        case ValueKind::Vector3:
            *static_cast<glm::vec3*>(to) = *static_cast<const glm::vec3*>(from);
            return;
        case ValueKind::Vector4:
            *static_cast<glm::vec4*>(to) = *static_cast<const glm::vec4*>(from);
            return;
        case ValueKind::Quaternion:
            *static_cast<glm::quat*>(to) = *static_cast<const glm::quat*>(from);
            return;
        case ValueKind::Color:
            *static_cast<Color*>(to) = *static_cast<const Color*>(from);
            return;
        case ValueKind::Record:
            if (const TypeInfo* record = type.recordType()) CopyFields(*record, from, to, clones);
            return;
        case ValueKind::SharedRecord: {
            if (type.weak) {
                // A weak link to a record owned elsewhere: the clone has no owner for a copy of it.
                type.sharedReset(to);
                return;
            }
            // Each clone gets records of its own, as if it had been loaded from the same file.
            const TypeInfo* runtime = nullptr;
            // The runtime type may derive from the declared one; creating and copying by it keeps
            // the derived fields. Records are not entered in `clones`, so two fields that share
            // one record in the original get a record each in the copy.
            const void* source = type.sharedGet(from, &runtime);
            if (source == nullptr || runtime == nullptr || !runtime->createRecord) {
                type.sharedReset(to);
                return;
            }
            // Filled before it is assigned, so the field never holds a half-copied record.
            std::shared_ptr<void> made = runtime->createRecord();
            CopyFields(*runtime, source, made.get(), clones);
            type.sharedAssign(to, made, *runtime);
            return;
        }
        case ValueKind::List: {
            if (type.at == nullptr) return;
            const ValueType& element = *type.element();
            const std::size_t n = type.size(from);
            // Sized before the loop, so every slot exists and none moves while it is filled. It
            // also drops extra elements: 2 copied onto a default list of 5 leaves 2.
            type.resize(to, n);
            for (std::size_t i = 0; i < n; ++i) {
                CopyValue(element, type.at(const_cast<void*>(from), i), type.at(to, i), clones);
            }
            return;
        }
        case ValueKind::Map: {
            // The visitor is a lambda without captures, so all it needs travels through the void
            // pointer.
            struct Context {
                const ValueType* map;
                void* to;
                const CloneMap* clones;
            } ctx{&type, to, &clones};
            // Entries put there by the new component's constructor would otherwise survive beside
            // the copied ones.
            type.clear(to);
            type.forEachEntry(
                from,
                [](void* c, const void* key, const void* value) {
                    auto* context = static_cast<Context*>(c);
                    // The key goes in as it is; only the mapped value is copied through CopyValue
                    // and can be redirected.
                    void* slot = context->map->insert(context->to, key);
                    CopyValue(*context->map->mapped(), value, slot, *context->clones);
                },
                &ctx);
            return;
        }
        case ValueKind::Reference: {
            Object* target = type.getReference(from);
            if (target != nullptr) {
                // An id missing from the map means the target lies outside the copied hierarchy,
                // so the reference is kept as it is. Null stays null.
                auto it = clones.find(target->GetInstanceID());
                if (it != clones.end()) target = it->second;
            }
            type.setReference(to, target);
            return;
        }
        // The clone keeps what its constructor put there.
        case ValueKind::Opaque:
            return;
    }
}

// `from` and `to` are the most-derived addresses of two values of `type`.
void CopyFields(const TypeInfo& type, const void* from, void* to, const CloneMap& clones) {
    // Each type lists only the fields it declares itself, so the base chain is walked, with both
    // addresses moved to the matching base part before a field's offset is applied.
    for (const TypeInfo* t = &type; t != nullptr; t = t->base) {
        void* src = detail::UpcastTo(type, const_cast<void*>(from), *t);
        void* dst = detail::UpcastTo(type, to, *t);
        if (src == nullptr || dst == nullptr) continue;
        for (const FieldInfo& f : t->fields) {
            // A field that is not serialised stays as the constructor left it, so runtime state
            // does not leak into the copy.
            if (!f.serialized || f.value == nullptr) continue;
            CopyValue(*f.value, f.address(src), f.address(dst), clones);
        }
    }
    // A copy is loaded as its original was.
    if (type.afterLoad != nullptr) type.afterLoad(to);
}

// Work left for the second pass. It owns nothing: the two hierarchies own the components.
struct ComponentPair {
    const Component* original;
    Component* clone;
    const TypeInfo* type;
};

// Copies the objects and makes the components; fields are copied once every copy exists.
Trellin* CloneTree(const Trellin* original, Trellin* copy, CloneMap& clones,
                   std::vector<ComponentPair>& pairs) {
    // The name and the active flag are the caller's part, as the root must stay inactive whatever
    // the original is.
    copy->SetTag(original->Tag());
    copy->SetLayer(original->Layer());
    Transform* tr = copy->GetTransform();
    tr->SetLocalPosition(original->GetTransform()->LocalPosition());
    tr->SetLocalRotation(original->GetTransform()->LocalRotation());
    tr->SetLocalScale(original->GetTransform()->LocalScale());
    // A field may refer to the object or to its transform, so both are entered.
    clones[original->GetInstanceID()] = copy;
    clones[original->GetTransform()->GetInstanceID()] = tr;
    for (const auto& c : original->Components()) {
        // The copy was created with a transform of its own, already set above.
        if (c.get() == original->GetTransform()) continue;
        const Component& source = *c;
        const TypeInfo* type = TypeRegistry::Instance().TypeOf(*c);
        if (type == nullptr || !type->createObject) {
            throw InvalidOperationException("Cannot instantiate \"" + original->Name() +
                                            "\": its component type " + DemangledName(typeid(source)) +
                                            " is not registered");
        }
        std::unique_ptr<Object> made = type->createObject();
        auto* component = dynamic_cast<Component*>(made.get());
        if (component == nullptr) throw InvalidOperationException("Cannot instantiate " + type->name);
        // Released only after the cast has succeeded, so on a failed one `made` still frees the
        // object.
        made.release();
        // Added in the original's order, which InstantiateComponent relies on. The copy is
        // inactive, so this does not call Awake.
        copy->AddComponent(std::unique_ptr<Component>(component));
        auto* fromCog = dynamic_cast<const Cogwork*>(c.get());
        if (auto* toCog = dynamic_cast<Cogwork*>(component); toCog != nullptr && fromCog != nullptr) {
            // Set while inactive, so neither OnEnable nor OnDisable is called.
            toCog->SetEnabled(fromCog->Enabled());
        }
        clones[c->GetInstanceID()] = component;
        pairs.push_back({c.get(), component, type});
    }
    for (const auto& child : original->Children()) {
        Trellin* childCopy = Trellin::Create(child->Name(), tr);
        // The child's own flag may be true here without waking anything, as the root above it is
        // inactive.
        childCopy->SetActive(child->ActiveSelf());
        CloneTree(child.get(), childCopy, clones, pairs);
    }
    return copy;
}

}  // namespace

Trellin* Instantiate(const Trellin* original, Transform* parent) {
    if (original == nullptr || !original->IsAlive()) throw ArgumentNullException("original");
    // Settled before anything is made, so a bad argument or a missing scene throws to the caller,
    // while a failure during the copy is logged and gives null.
    const Scene scene = parent ? parent->GetTrellin()->GetScene() : SceneManager::GetActiveScene();
    if (!scene.IsValid()) throw InvalidOperationException("There is no active scene to instantiate into");
    Trellin* root = nullptr;
    try {
        root = detail::CloneInactive(original, scene);
    } catch (const std::exception& e) {
        Debug::LogError(e.what());
        return nullptr;
    }
    // Parented before it is activated, so Awake already sees the final parent. False keeps the
    // local pose: (1, 2, 3) stays (1, 2, 3) under the new parent.
    if (parent != nullptr) root->GetTransform()->SetParent(parent, false);
    // Awake and OnEnable run inside this call, before the caller has the clone.
    root->SetActive(original->ActiveSelf());
    return root;
}

namespace detail {

Trellin* CloneInactive(const Trellin* original, Scene scene) {
    // Built as an inactive root: nothing in the copy wakes before its fields are all set.
    Ref<Trellin> root = Trellin::Create(original->Name(), scene);
    root->SetActive(false);
    CloneMap clones;
    std::vector<ComponentPair> pairs;
    try {
        CloneTree(original, root.Get(), clones, pairs);
        for (const ComponentPair& p : pairs) {
            // The cast to void gives the address of the whole object, which CopyFields needs; a
            // Component pointer may point at a part inside it.
            CopyFields(*p.type, dynamic_cast<const void*>(p.original), dynamic_cast<void*>(p.clone), clones);
        }
    } catch (...) {
        // Removes the half-built copy from the scene. None of its components has been awoken, so
        // no OnDestroy is called.
        Object::DestroyImmediate(root.Get());
        throw;
    }
    return root.Get();
}

Component* InstantiateComponent(const Component* original, Transform* parent) {
    if (original == nullptr || !original->IsAlive()) throw ArgumentNullException("original");
    const Trellin* owner = original->GetTrellin();
    // The same place in the copy: the component's index among its object's components.
    std::size_t index = 0;
    while (index < owner->Components().size() && owner->Components()[index].get() != original) ++index;
    // Copies the whole object, with its other components and children.
    Trellin* copy = Instantiate(owner, parent);
    // The copy may be null after a logged failure, and its own callbacks may have destroyed it or
    // removed components while it woke.
    if (copy == nullptr || !copy->IsAlive() || index >= copy->Components().size()) return nullptr;
    return copy->Components()[index].get();
}

}  // namespace detail

}  // namespace Smeltry
