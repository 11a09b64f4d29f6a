#include "engine/data/scene_file_reader.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/data/content_exception.h"
#include "engine/data/content_reader.h"
#include "engine/object/debug.h"
#include "engine/scene/cogwork.h"
#include "engine/scene/lifecycle.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_manager_state.h"
#include "engine/scene/trellin.h"

namespace Smeltry {

using detail::Json;

namespace {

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
    return y * x * z;
}

class HierarchyBuilder {
  public:
    explicit HierarchyBuilder(detail::ContentReader& reader) : r_(reader) {}

    // Builds one object and its subtree. A root is made in `scene`, a child under `parent`.
    Trellin* Build(const Json& json, Scene scene, Transform* parent, int depth, bool& active) {
        if (depth > detail::kMaxNesting)
            r_.Fail("objects nest deeper than " + std::to_string(detail::kMaxNesting) + " levels");
        if (!json.is_object())
            r_.Fail(std::string("an object must be a JSON object, found ") + json.type_name());
        const std::string name = r_.ReadString(json, "name", "New Trellin");
        const std::string parentPath = r_.object;
        r_.object = parentPath.empty() ? name : parentPath + "/" + name;
        r_.ExpectKeys(json, {"name", "id", "tag", "layer", "active", "transform", "components", "children"});

        Trellin* t = parent ? Trellin::Create(name, parent) : Trellin::Create(name, scene);
        // Until the file has loaded, a root is inactive: nothing wakes half-built.
        if (parent == nullptr) {
            t->SetActive(false);
            roots.emplace_back(t);
        }
        if (const Json* id = r_.Member(json, "id")) {
            detail::FieldScope scope(r_, "id");
            r_.AddId(*id, t);
        }
        t->SetTag(r_.ReadString(json, "tag", "Untagged"));
        if (const Json* layer = r_.Member(json, "layer")) {
            detail::FieldScope scope(r_, "layer");
            if (!layer->is_number_integer() || layer->get<long long>() < 0 || layer->get<long long>() > 31) {
                r_.Fail("a layer is an integer from 0 to 31");
            }
            t->SetLayer(layer->get<int>());
        }
        active = true;
        if (const Json* a = r_.Member(json, "active")) {
            detail::FieldScope scope(r_, "active");
            if (!a->is_boolean()) r_.Fail("expected true or false");
            active = a->get<bool>();
        }
        if (parent != nullptr) t->SetActive(active);
        if (const Json* tr = r_.Member(json, "transform")) {
            detail::FieldScope scope(r_, "transform");
            r_.ExpectKeys(*tr, {"position", "rotation", "scale"});
            Transform* transform = t->GetTransform();
            transform->SetLocalPosition(ReadVector(r_, *tr, "position", glm::vec3(0.0f)));
            transform->SetLocalRotation(FromEuler(ReadVector(r_, *tr, "rotation", glm::vec3(0.0f))));
            transform->SetLocalScale(ReadVector(r_, *tr, "scale", glm::vec3(1.0f)));
        }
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
    // Script components, and the engine's own components that live beside the Transform (a UI
    // object's RectTransform); the Transform itself is the object's "transform".
    static bool IsLoadableComponent(const TypeInfo& type) {
        if (type.isComponent) return true;
        const auto& registry = TypeRegistry::Instance();
        const TypeInfo* transform = registry.Find<Transform>();
        const TypeInfo* component = registry.Find<Component>();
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
        r_.object = objectPath + " [" + (typeName.empty() ? "?" : typeName) + "]";
        r_.ExpectKeys(json, {"type", "id", "enabled", "fields"});
        if (typeName.empty()) r_.Fail("a component needs its \"type\" name");
        const TypeInfo* type = TypeRegistry::Instance().FindByName(typeName);
        if (type == nullptr) r_.Fail("unknown type \"" + typeName + "\"");
        if (!IsLoadableComponent(*type)) r_.Fail("type " + typeName + " is not a component");
        if (!type->createObject) r_.Fail("type " + typeName + " cannot be created");
        std::unique_ptr<Object> made = type->createObject();
        auto* component = dynamic_cast<Component*>(made.get());
        if (component == nullptr) r_.Fail("type " + typeName + " is not a component");
        made.release();
        owner->AddComponent(std::unique_ptr<Component>(component));
        if (const Json* id = r_.Member(json, "id")) {
            detail::FieldScope scope(r_, "id");
            r_.AddId(*id, component);
        }
        if (const Json* enabled = r_.Member(json, "enabled")) {
            detail::FieldScope scope(r_, "enabled");
            if (!enabled->is_boolean()) r_.Fail("expected true or false");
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
    reader.ResolveReferences();
    return roots;
}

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
        for (const Ref<Trellin>& made : builder.roots) Object::DestroyImmediate(made.Get());
        throw;
    }
    built->GetTransform()->SetParent(parent, false);
    built->SetActive(active);
    if (guid != nullptr) *guid = g;
    return built.Get();
}

Scene SceneFileReader::LoadText(const std::string& text, const std::string& file, LoadSceneMode mode) {
    auto& st = detail::SceneManagerState::Get();
    std::string name = file;
    if (auto slash = name.rfind('/'); slash != std::string::npos) name = name.substr(slash + 1);
    if (auto dot = name.find('.'); dot != std::string::npos) name = name.substr(0, dot);
    detail::SceneData* staged = st.CreateStaged(name, "Assets/" + file);
    const int handle = staged->handle;
    std::vector<std::pair<InstanceId, bool>> roots;
    try {
        for (const BuiltRoot& b : BuildScene(text, file, staged->AsScene())) {
            roots.emplace_back(b.trellin ? b.trellin->GetInstanceID() : InstanceId(), b.active);
        }
        SceneManager::SceneStaged().Invoke(staged->AsScene());
    } catch (const std::exception& e) {
        st.DropStaged(handle);
        Debug::LogError(e.what());
        return {};
    }
    return st.CommitStaged(handle, mode, roots);
}

}  // namespace Smeltry
