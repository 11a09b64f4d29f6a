/*
 * Builds live object hierarchies from scene and template JSON. A reader parses the text and tracks
 * the current object and field for error messages, while a recursive builder creates objects,
 * components and template clones and records their ids. References are resolved only after the
 * whole file is built, so ids from anywhere in it are known by then. Roots stay inactive until
 * that has succeeded, and their intended active flags travel separately to whoever activates them.
 * Any failure is thrown, and the callers then remove what was partly built.
 */
#include "engine/data/scene_file_reader.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/data/asset_database.h"
#include "engine/data/content_creations.h"
#include "engine/data/content_exception.h"
#include "engine/data/content_paths.h"
#include "engine/data/content_reader.h"
#include "engine/object/debug.h"
#include "engine/scene/cogwork.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/lifecycle.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_manager_state.h"
#include "engine/scene/trellin.h"

namespace Smeltry {

using detail::Json;

namespace {

// Returns the fallback only when the key is absent. A value that is present but malformed fails
// the load, so a typing mistake is not silently replaced by a default.
glm::vec3 ReadVector(detail::ContentReader& r, const Json& json, const char* key, glm::vec3 fallback) {
    const Json* v = r.Member(json, key);
    if (v == nullptr) return fallback;
    detail::FieldScope scope(r, key);
    if (!v->is_array() || v->size() != 3) r.Fail("expected an array of 3 numbers");
    glm::vec3 out;
    for (int i = 0; i < 3; ++i) {
        const Json& c = (*v)[static_cast<std::size_t>(i)];
        if (!c.is_number()) r.Fail("expected an array of 3 numbers");
        const double d = c.get<double>();
        // Written as a negated range test so that NaN fails too. The bound lies just under the
        // largest float, about 3.4e38, so the narrowing below stays finite.
        if (!(d >= -3.0e38 && d <= 3.0e38)) r.Fail("the number is out of range");
        out[i] = static_cast<float>(d);
    }
    return out;
}

// Euler angles in degrees, applied Z, then X, then Y, as the engine's rotations are.
glm::quat FromEuler(const glm::vec3& degrees) {
    const glm::quat y = glm::angleAxis(glm::radians(degrees.y), glm::vec3(0, 1, 0));
    const glm::quat x = glm::angleAxis(glm::radians(degrees.x), glm::vec3(1, 0, 0));
    const glm::quat z = glm::angleAxis(glm::radians(degrees.z), glm::vec3(0, 0, 1));
    // In a quaternion product the rightmost factor acts on a vector first, so this order gives Z,
    // X, Y. Swapping factors would change every pose with more than one non-zero angle.
    return y * x * z;
}

// Walks the JSON depth first, creating each object before its components and those before its
// children. One builder serves one file and shares its reader, whose `object` string must be put
// back after each object so that siblings are reported under the right path.
class HierarchyBuilder {
  public:
    explicit HierarchyBuilder(detail::ContentReader& reader) : r_(reader) {}

    // Builds one object and its subtree, or a template instance. A root is made in `scene`, a
    // child under `parent`.
    Trellin* Build(const Json& json, Scene scene, Transform* parent, int depth, bool& active) {
        // Bounds the recursion, since each level of children is one more call on the stack. A root
        // counts as depth 0.
        if (depth > detail::kMaxNesting)
            r_.Fail("objects nest deeper than " + std::to_string(detail::kMaxNesting) + " levels");
        if (!json.is_object())
            r_.Fail(std::string("an object must be a JSON object, found ") + json.type_name());
        if (json.contains("template")) return BuildInstance(json, scene, parent, active);
        const std::string name = r_.ReadString(json, "name", "New Trellin");
        const std::string parentPath = r_.object;
        // Errors name objects by path: a child "Gun" of root "Ship" becomes "Ship/Gun", and its
        // Turret component "Ship/Gun [Turret]".
        r_.object = parentPath.empty() ? name : parentPath + "/" + name;
        r_.ExpectKeys(json, {"name", "id", "tag", "layer", "active", "transform", "components", "children"});

        Trellin* t = parent ? Trellin::Create(name, parent) : Trellin::Create(name, scene);
        // Until the file has loaded, a root is inactive: nothing wakes half-built.
        if (parent == nullptr) {
            t->SetActive(false);
            // Recorded before anything else can fail, so a fault further down still leaves the
            // root reachable for teardown. Children need no entry, as they go with their root.
            roots.emplace_back(t);
        }
        if (const Json* id = r_.Member(json, "id")) {
            detail::FieldScope scope(r_, "id");
            r_.AddId(*id, t);
        }
        if (const Json* tag = r_.Member(json, "tag")) SetObjectField(t, "tag", *tag, active);
        if (const Json* layer = r_.Member(json, "layer")) SetObjectField(t, "layer", *layer, active);
        // A plain object is active unless it says otherwise, whatever value the caller passed in.
        active = true;
        if (const Json* a = r_.Member(json, "active")) SetObjectField(t, "active", *a, active);
        // A child takes its flag now because its root is still inactive. For a root the flag only
        // goes back through `active`, for use once loading has succeeded.
        if (parent != nullptr) t->SetActive(active);
        if (const Json* tr = r_.Member(json, "transform")) SetObjectField(t, "transform", *tr, active);
        if (const Json* components = r_.Member(json, "components")) {
            if (!components->is_array()) {
                detail::FieldScope scope(r_, "components");
                r_.Fail("\"components\" must be an array");
            }
            for (const Json& c : *components) BuildComponent(c, t);
        }
        if (const Json* children = r_.Member(json, "children")) {
            if (!children->is_array()) {
                detail::FieldScope scope(r_, "children");
                r_.Fail("\"children\" must be an array");
            }
            for (const Json& child : *children) {
                bool childActive = true;
                Build(child, scene, t->GetTransform(), depth + 1, childActive);
            }
        }
        r_.object = parentPath;
        return t;
    }

  private:
    // A template placed in the file: the clone Instantiate makes of it, renamed and posed, with
    // ids into it for the rest of the file and fields set over the template's.
    Trellin* BuildInstance(const Json& json, Scene scene, Transform* parent, bool& active) {
        const Json& source = json.at("template");
        const std::string parentPath = r_.object;
        // Faults in the entry are reported once it is known by its name, in LoadTemplate.
        std::string path;
        // A missing or mistyped path is left empty here, and LoadTemplate rejects it later, when
        // `r_.object` already names this instance.
        if (const Json* p = source.is_object() ? r_.Member(source, "path") : nullptr; p && p->is_string())
            path = p->get<std::string>();
        // A path with the full extension is used as it stands; any other is a resource name.
        // "Guns/Pistol" becomes "Resources/Guns/Pistol.template.json", and the default name below
        // is then "Pistol".
        const std::string file = path.ends_with(ContentPaths::kTemplateExtension)
                                     ? path
                                     : "Resources/" + path + std::string(ContentPaths::kTemplateExtension);
        std::string stem = file.substr(file.rfind('/') + 1);
        // Both branches above leave the extension at the end of `file`, and it contains no slash,
        // so this subtraction cannot go below zero.
        stem.resize(stem.size() - ContentPaths::kTemplateExtension.size());
        const std::string name = r_.ReadString(json, "name", stem);
        r_.object = parentPath.empty() ? name : parentPath + "/" + name;
        r_.ExpectKeys(json, {"template", "name", "transform", "active", "ids", "overrides"});
        const Trellin* original = LoadTemplate(source, path, file);

        Trellin* t = nullptr;
        try {
            // Only the clone is changed from here on. The original is the asset database's object,
            // and edits to it would show up in later instances.
            t = detail::CloneInactive(original, scene);
        } catch (const std::exception& e) {
            r_.Fail(e.what());
        }
        if (parent == nullptr) {
            // Only a top-level instance is listed for teardown. A nested one hangs under its
            // parent and goes down with that root.
            roots.emplace_back(t);
        } else {
            t->GetTransform()->SetParent(parent, false);
        }
        t->SetName(name);
        // The clone is inactive at this point, so the template's own flag has to be read from the
        // original. The file's "active" then takes precedence over it.
        active = original->ActiveSelf();
        if (const Json* a = r_.Member(json, "active")) SetObjectField(t, "active", *a, active);
        if (parent != nullptr) t->SetActive(active);
        if (const Json* tr = r_.Member(json, "transform")) SetObjectField(t, "transform", *tr, active);
        const std::string instancePath = r_.object;
        if (const Json* ids = r_.Member(json, "ids")) {
            ForEachEntry(*ids, "ids", [&](const Json& entry) {
                // FindTarget extends `r_.object` for each entry, so it is reset first; otherwise
                // the second entry would be reported beneath the first one's target.
                r_.object = instancePath;
                r_.ExpectKeys(entry, {"object", "component", "id"});
                const Json* id = r_.Member(entry, "id");
                if (id == nullptr) r_.Fail("an id entry needs its \"id\"");
                Object* target = FindTarget(t, instancePath, entry);
                r_.AddId(*id, target);
            });
        }
        // Overrides run after the instance's own "active" and "transform", so an override of the
        // same field wins.
        if (const Json* overrides = r_.Member(json, "overrides")) {
            ForEachEntry(*overrides, "overrides", [&](const Json& entry) {
                r_.object = instancePath;
                r_.ExpectKeys(entry, {"object", "component", "field", "value"});
                const std::string field = r_.ReadString(entry, "field", "");
                if (field.empty()) r_.Fail("an override needs its \"field\"");
                const Json* value = r_.Member(entry, "value");
                if (value == nullptr) r_.Fail("an override needs its \"value\"");
                const std::string entryField = r_.field;
                // While the target is being looked up, errors name the overridden field. It is
                // cleared before the value is set because SetObjectField opens its own scope for
                // the name, and the entry's position is restored at the end.
                r_.field = field;
                Object* target = FindTarget(t, instancePath, entry);
                r_.field.clear();
                if (auto* object = dynamic_cast<Trellin*>(target)) {
                    bool belowRoot = object->ActiveSelf();
                    // An "active" override on the instance root must reach the caller through
                    // `active`, since a scene root is switched on later. For objects below it the
                    // flag is applied directly and the local copy is thrown away.
                    SetObjectField(object, field, *value, object == t ? active : belowRoot);
                } else {
                    const TypeInfo* type = TypeRegistry::Instance().TypeOf(*target);
                    if (type == nullptr) r_.Fail("the component's type is not registered");
                    // The cast to void* yields the address of the complete object, which can
                    // differ from the Object pointer when there are several bases. The field
                    // reader works from the dynamic type, so it needs that address.
                    r_.ReadFieldAtPath(*type, dynamic_cast<void*>(target), field, *value);
                }
                r_.field = entryField;
            });
        }
        r_.object = parentPath;
        return t;
    }

    // Loads through the asset database and turns a content error into a failure of this file at
    // "template" and "path", keeping the inner message. That way a broken template is reported
    // along with the instance that uses it.
    const Trellin* LoadTemplate(const Json& source, const std::string& path, const std::string& file) {
        detail::FieldScope scope(r_, "template");
        r_.ExpectKeys(source, {"path"});
        detail::FieldScope pathScope(r_, "path");
        if (path.empty()) r_.Fail("a template instance needs its template's \"path\"");
        Object* asset = nullptr;
        try {
            asset = AssetDatabase::LoadAtPath(file);
        } catch (const ContentException& e) {
            r_.Fail("the template cannot be loaded (" + std::string(e.what()) + ")");
        }
        const auto* original = dynamic_cast<const Trellin*>(asset);
        if (original == nullptr) r_.Fail("no template at \"" + file + "\"");
        return original;
    }

    template <class Visit>
    void ForEachEntry(const Json& list, const char* key, Visit visit) {
        detail::FieldScope scope(r_, key);
        if (!list.is_array()) r_.Fail(std::string("\"") + key + "\" must be an array");
        for (std::size_t i = 0; i < list.size(); ++i) {
            // The scope carries the entry's index, counted from zero, so a fault in the third
            // override is reported at 2.
            detail::FieldScope at(r_, std::to_string(i), true);
            visit(list[i]);
        }
    }

    // The object an id or override entry names below the instance root, or its component. Sets
    // the reader's object to where the entry lands, so what fails there names it.
    Object* FindTarget(Trellin* root, const std::string& instancePath, const Json& entry) {
        const std::string objectPath = r_.ReadString(entry, "object", "");
        const std::string typeName = r_.ReadString(entry, "component", "");
        r_.object = instancePath + (objectPath.empty() ? "" : "/" + objectPath) +
                    (typeName.empty() ? "" : " [" + typeName + "]");
        Trellin* at = root;
        // Takes one name per pass. For "Arm/Hand" the first pass reads "Arm" and moves `start` to
        // 4; the second finds no slash, reads "Hand" up to 8 and sets `start` to 9, which ends the
        // loop. An empty path skips the loop and means the root itself.
        for (std::size_t start = 0; at != nullptr && !objectPath.empty() && start <= objectPath.size();) {
            const std::size_t slash = std::min(objectPath.find('/', start), objectPath.size());
            const std::string part = objectPath.substr(start, slash - start);
            Trellin* next = nullptr;
            for (const auto& child : at->Children()) {
                // Among siblings with the same name the first in child order is taken, so later
                // ones cannot be reached by path.
                if (child->Name() == part) {
                    next = child.get();
                    break;
                }
            }
            at = next;
            start = slash + 1;
        }
        if (at == nullptr) r_.Fail("the instance has no object \"" + objectPath + "\"");
        if (typeName.empty()) return at;
        const TypeInfo* type = TypeRegistry::Instance().FindByName(typeName);
        if (type == nullptr) r_.Fail("unknown type \"" + typeName + "\"");
        for (const auto& c : at->Components()) {
            const TypeInfo* actual = TypeRegistry::Instance().TypeOf(*c);
            // A component of a derived type matches as well, so an entry may name a base type. The
            // first match in component order wins.
            if (actual != nullptr && actual->DerivesFrom(*type)) return c.get();
        }
        r_.Fail("the object has no " + typeName + " component");
    }

    // The object's own fields, as a plain object writes them and an override sets them. Only the
    // parts of a transform that are given change. `active` receives the active flag.
    void SetObjectField(Trellin* t, const std::string& name, const Json& value, bool& active) {
        if (name.starts_with("transform.")) {
            detail::FieldScope scope(r_, "transform");
            // "transform." is ten characters long, so "transform.position" leaves "position". The
            // part is wrapped in an object with one key so that SetPose handles it like a written
            // transform and leaves the other parts alone.
            const std::string part = name.substr(10);
            if (part != "position" && part != "rotation" && part != "scale")
                r_.Fail("a transform has no field \"" + part + "\"");
            Json pose = Json::object();
            pose[part] = value;
            SetPose(t->GetTransform(), pose);
            return;
        }
        detail::FieldScope scope(r_, name);
        if (name == "tag") {
            if (!value.is_string()) r_.Fail(std::string("expected a string, found ") + value.type_name());
            t->SetTag(value.get<std::string>());
        } else if (name == "layer") {
            // The value is compared as a long long before it is narrowed, so a huge number is
            // rejected and does not wrap into the range.
            if (!value.is_number_integer() || value.get<long long>() < 0 || value.get<long long>() > 31) {
                r_.Fail("a layer is an integer from 0 to 31");
            }
            t->SetLayer(value.get<int>());
        } else if (name == "active") {
            if (!value.is_boolean()) r_.Fail("expected true or false");
            active = value.get<bool>();
            // A root's flag waits for the whole file; below it, nothing wakes before then anyway.
            if (t->GetTransform()->Parent() != nullptr) t->SetActive(active);
        } else if (name == "transform") {
            SetPose(t->GetTransform(), value);
        } else {
            r_.Fail("an object's own fields are tag, layer, active and transform");
        }
    }

    void SetPose(Transform* transform, const Json& pose) {
        r_.ExpectKeys(pose, {"position", "rotation", "scale"});
        // Each setter runs only when its key is present, which is what lets an instance keep its
        // template's rotation and scale when the file gives just a position.
        if (r_.Member(pose, "position"))
            transform->SetLocalPosition(ReadVector(r_, pose, "position", glm::vec3(0.0f)));
        if (r_.Member(pose, "rotation"))
            transform->SetLocalRotation(FromEuler(ReadVector(r_, pose, "rotation", glm::vec3(0.0f))));
        if (r_.Member(pose, "scale"))
            transform->SetLocalScale(ReadVector(r_, pose, "scale", glm::vec3(1.0f)));
    }

    // Script components, and the engine's own components that live beside the Transform (a UI
    // object's RectTransform); the Transform itself is the object's "transform".
    static bool IsLoadableComponent(const TypeInfo& type) {
        if (type.isComponent) return true;
        const auto& registry = TypeRegistry::Instance();
        const TypeInfo* transform = registry.Find<Transform>();
        const TypeInfo* component = registry.Find<Component>();
        // Walks from the type towards its bases, and whichever of the two is met first decides.
        // Transform is tested first so that it and its subclasses are refused even though the walk
        // could go on to Component.
        for (const TypeInfo* t = &type; t != nullptr; t = t->base) {
            if (t == transform) return false;
            if (t == component) return true;
        }
        return false;
    }

    void BuildComponent(const Json& json, Trellin* owner) {
        const std::string objectPath = r_.object;
        if (!json.is_object())
            r_.Fail(std::string("a component must be a JSON object, found ") + json.type_name());
        const std::string typeName = r_.ReadString(json, "type", "");
        // Set before the checks below so that their messages name the component; "?" stands in
        // when the type is missing.
        r_.object = objectPath + " [" + (typeName.empty() ? "?" : typeName) + "]";
        r_.ExpectKeys(json, {"type", "id", "enabled", "fields"});
        if (typeName.empty()) r_.Fail("a component needs its \"type\" name");
        const TypeInfo* type = TypeRegistry::Instance().FindByName(typeName);
        if (type == nullptr) r_.Fail("unknown type \"" + typeName + "\"");
        if (!IsLoadableComponent(*type)) r_.Fail("type " + typeName + " is not a component");
        if (!type->createObject) r_.Fail("type " + typeName + " cannot be created");
        std::unique_ptr<Object> made = type->createObject();
        ContentCreations::Note(*type);
        auto* component = dynamic_cast<Component*>(made.get());
        if (component == nullptr) r_.Fail("type " + typeName + " is not a component");
        // Ownership is given up only after the cast has succeeded, so a created object that is not
        // a component is still freed when the failure unwinds.
        made.release();
        // The component joins its owner before its id and fields are read, so a later fault leaves
        // it to be destroyed with the hierarchy.
        owner->AddComponent(std::unique_ptr<Component>(component));
        if (const Json* id = r_.Member(json, "id")) {
            detail::FieldScope scope(r_, "id");
            r_.AddId(*id, component);
        }
        if (const Json* enabled = r_.Member(json, "enabled")) {
            detail::FieldScope scope(r_, "enabled");
            if (!enabled->is_boolean()) r_.Fail("expected true or false");
            // Other components have the value checked but have no enabled state to set here.
            if (auto* cogwork = dynamic_cast<Cogwork*>(component)) cogwork->SetEnabled(enabled->get<bool>());
        }
        if (const Json* fields = r_.Member(json, "fields")) {
            r_.ReadFields(*type, dynamic_cast<void*>(component), *fields);
        }
        r_.object = objectPath;
    }

    detail::ContentReader& r_;

  public:
    // Every root made so far, finished or not, so a failed load can take them all down.
    std::vector<Ref<Trellin>> roots;
};

}  // namespace

// Returns the roots still inactive, each with the flag it should end up with. It tears nothing
// down when it throws: the caller owns the scene and must discard it. A file without "objects"
// gives an empty scene.
std::vector<SceneFileReader::BuiltRoot> SceneFileReader::BuildScene(const std::string& text,
                                                                    const std::string& file, Scene scene) {
    detail::ContentReader reader(file);
    const Json doc = reader.Parse(text);
    reader.ExpectKeys(doc, {"guid", "objects"});
    reader.ReadString(doc, "guid", "");
    std::vector<BuiltRoot> roots;
    if (const Json* objects = reader.Member(doc, "objects")) {
        if (!objects->is_array()) reader.Fail("\"objects\" must be an array");
        HierarchyBuilder builder(reader);
        for (const Json& o : *objects) {
            bool active = true;
            Trellin* t = builder.Build(o, scene, nullptr, 0, active);
            roots.push_back({Ref<Trellin>(t), active});
        }
    }
    // Runs once after the last root, so an object may refer to one that comes later in the file.
    reader.ResolveReferences();
    return roots;
}

// Needs a non-null parent, whose scene the template is built in. On failure everything made here
// is destroyed and the exception passes on; `guid` is written only on success.
Trellin* SceneFileReader::BuildTemplate(const std::string& text, const std::string& file, Transform* parent,
                                        std::string* guid) {
    detail::ContentReader reader(file);
    const Json doc = reader.Parse(text);
    reader.ExpectKeys(doc, {"guid", "root"});
    const std::string g = reader.ReadString(doc, "guid", "");
    const Json* root = reader.Member(doc, "root");
    if (root == nullptr) reader.Fail("a template needs its \"root\" object");
    // Built as a root of the parent's scene first (inactive), then moved under the parent, so a
    // failure can tear down exactly what this file made.
    HierarchyBuilder builder(reader);
    bool active = true;
    Ref<Trellin> built;
    try {
        built = builder.Build(*root, parent->GetTrellin()->GetScene(), nullptr, 0, active);
        reader.ResolveReferences();
    } catch (...) {
        // Build may throw before it returns a root, which leaves `built` empty, so teardown goes
        // by the builder's list.
        for (const Ref<Trellin>& made : builder.roots) Object::DestroyImmediate(made.Get());
        throw;
    }
    built->GetTransform()->SetParent(parent, false);
    // Activation comes last, once references are resolved and the object is in its final place, so
    // nothing wakes under the wrong parent.
    built->SetActive(active);
    if (guid != nullptr) *guid = g;
    return built.Get();
}

// Builds into a staged scene and commits it only when everything has worked, so a bad file costs
// one logged error and an empty Scene, and is not committed.
Scene SceneFileReader::LoadText(const std::string& text, const std::string& file, LoadSceneMode mode) {
    auto& st = detail::SceneManagerState::Get();
    std::string name = file;
    if (auto slash = name.rfind('/'); slash != std::string::npos) name = name.substr(slash + 1);
    // The name stops at the first dot, not the last: "Maps/Dock.v2.json" gives "Dock".
    if (auto dot = name.find('.'); dot != std::string::npos) name = name.substr(0, dot);
    detail::SceneData* staged = st.CreateStaged(name, "Assets/" + file);
    const int handle = staged->handle;
    std::vector<std::pair<InstanceId, bool>> roots;
    try {
        for (const BuiltRoot& b : BuildScene(text, file, staged->AsScene())) {
            // Roots are handed on as instance ids, not pointers, because the SceneStaged handlers
            // run between here and the commit. An empty reference becomes a default id.
            roots.emplace_back(b.trellin ? b.trellin->GetInstanceID() : InstanceId(), b.active);
        }
        // Handlers see the scene fully built but not yet committed. As this is inside the try, one
        // that throws a standard exception makes the whole load fail and the staged scene is
        // dropped.
        SceneManager::SceneStaged().Invoke(staged->AsScene());
    } catch (const std::exception& e) {
        st.DropStaged(handle);
        Debug::LogError(e.what());
        return {};
    }
    return st.CommitStaged(handle, mode, roots);
}

}  // namespace Smeltry
