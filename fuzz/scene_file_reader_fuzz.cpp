// Feeds arbitrary bytes to the scene loader as a scene file: it must refuse what it cannot load
// with an error, never crash, leak or leave objects behind. Each loaded scene is cloned and
// unloaded again, so the clone path sees the same inputs. The content root holds a few templates
// for the inputs that place instances.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "combat/register_types.h"
#include "core/register_types.h"
#include "engine/app/application.h"
#include "engine/app/register_engine_types.h"
#include "engine/data/scene_file_reader.h"
#include "engine/object/debug.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/trellin.h"
#include "foundation/register_types.h"
#include "foundation/update/cogwork_service.h"

namespace {

using namespace Smeltry;

enum class Mode { Idle = 0, Hunt = 1 };

struct Span {
    float from = 0.0f;
    std::vector<int> steps;
    static void Describe(TypeBuilder<Span>& t) {
        t.Field("from", &Span::from);
        t.Field("steps", &Span::steps);
    }
};

struct Order {
    SMELTRY_TYPE(Order, void)

  public:
    virtual ~Order() = default;
    int weight = 0;
    std::shared_ptr<Order> next;  // records that hold records, as deep as a file likes
    static void Describe(TypeBuilder<Order>& t) {
        t.Field("weight", &Order::weight);
        t.Field("next", &Order::next);
    }
};
struct MoveOrder : Order {
    SMELTRY_TYPE(MoveOrder, Order)

  public:
    glm::vec3 target{0.0f};
    static void Describe(TypeBuilder<MoveOrder>& t) { t.Field("target", &MoveOrder::target); }
};

class Probe : public Cogwork {
    SMELTRY_TYPE(Probe, Cogwork)

  public:
    bool flag = false;
    std::int8_t small = 0;
    std::uint32_t count = 0;
    double precise = 0.0;
    std::string label;
    Mode mode = Mode::Idle;
    glm::vec2 v2{0.0f};
    glm::vec4 v4{0.0f};
    glm::quat q{1.0f, 0.0f, 0.0f, 0.0f};
    Span span;
    std::vector<Span> spans;
    std::vector<std::shared_ptr<Order>> orders;
    std::map<std::string, float> weights;
    std::map<int, std::string> names;
    std::map<Mode, int> byMode;
    Ref<Trellin> target;
    Ref<Probe> peer;
    std::vector<Ref<Cogwork>> links;
    static void Describe(TypeBuilder<Probe>& t) {
        t.Field("flag", &Probe::flag);
        t.Field("small", &Probe::small);
        t.Field("count", &Probe::count);
        t.Field("precise", &Probe::precise);
        t.Field("label", &Probe::label);
        t.Field("mode", &Probe::mode);
        t.Field("v2", &Probe::v2);
        t.Field("v4", &Probe::v4);
        t.Field("q", &Probe::q);
        t.Field("span", &Probe::span);
        t.Field("spans", &Probe::spans);
        t.Field("orders", &Probe::orders);
        t.Field("weights", &Probe::weights);
        t.Field("names", &Probe::names);
        t.Field("byMode", &Probe::byMode);
        t.Field("target", &Probe::target);
        t.Field("peer", &Probe::peer);
        t.Field("links", &Probe::links);
    }
};

// Two objects whose probes point at each other; a template placing it twice; one placing itself.
constexpr const char* kPairTemplate = R"({"root": {"name": "Pair", "components": [
    {"type": "Probe", "id": "lead", "fields": {"peer": {"ref": "wing"}, "target": {"ref": "tip"},
     "span": {"from": 1, "steps": [1]}, "orders": [{"type": "Order", "fields": {"weight": 1}}]}}],
    "children": [{"name": "Tip", "id": "tip", "active": false,
        "components": [{"type": "Probe", "id": "wing", "fields": {"peer": {"ref": "lead"}}}]}]}})";
constexpr const char* kSquadTemplate = R"({"root": {"name": "Squad", "children": [
    {"template": {"path": "Fuzz/Pair"}, "name": "A", "ids": [{"object": "Tip", "id": "aTip"}]},
    {"template": {"path": "Resources/Fuzz/Pair.template.json"}, "name": "B",
     "overrides": [{"component": "Probe", "field": "target", "value": {"ref": "aTip"}}]}]}})";
constexpr const char* kLoopTemplate = R"({"root": {"name": "Loop", "children": [
    {"template": {"path": "Fuzz/Loop"}}]}})";

void Boot() {
    Debug::SetPrintLevel(LogLevel::None);
    RegisterEngineTypes();
    auto& r = TypeRegistry::Instance();
    r.Register<Span>();
    r.Register<MoveOrder>();
    r.Register<Probe>();
    r.RegisterEnum<Mode>({{Mode::Idle, "Idle"}, {Mode::Hunt, "Hunt"}});
    // The game's zombies too: a rig with its layers and state map is the richest scene content.
    Grimhollow::RegisterFoundationTypes();
    Grimhollow::RegisterCoreTypes();
    Grimhollow::RegisterCombatTypes();
    ApplicationSettings settings;
    // A content root holding only the templates below, for inputs that place them: other asset
    // references find nothing, and nothing outside is reachable.
    const auto root = std::filesystem::temp_directory_path() / "smeltry_fuzz_scene_content";
    std::filesystem::create_directories(root / "Resources" / "Fuzz");
    std::ofstream(root / "Resources" / "Fuzz" / "Pair.template.json") << kPairTemplate;
    std::ofstream(root / "Resources" / "Fuzz" / "Squad.template.json") << kSquadTemplate;
    std::ofstream(root / "Resources" / "Fuzz" / "Loop.template.json") << kLoopTemplate;
    settings.contentPath = root.string();
    Application::Initialize(settings);
}

void LoadCloneAndUnload(const std::string& text) {
    const Scene scene = SceneFileReader::LoadText(text, "Fuzz/Input.smeltry", LoadSceneMode::Additive);
    if (!scene.IsValid()) return;
    for (Trellin* root : scene.GetRootTrellins()) Instantiate(root, root->GetTransform());
    SceneManager::UnloadScene(scene);
}

// The shared services (the update hub that timers join among them) outlive every input, so the
// engine is shut down at exit. A nested scene loaded first, with a template placed in it, makes
// the engine's own statics of the load (the asset database's among them) before the shutdown is
// registered, so they are still there when it runs.
void ShutDownAtExit() {
    VORN::Utils::CogworkService::Instance();
    LoadCloneAndUnload(R"({"objects": [{"name": "A", "components": [{"type": "Probe"}], "children": [
        {"name": "B", "components": [{"type": "Probe"}], "children": [
            {"name": "C", "components": [{"type": "Probe"}]}]}]},
        {"template": {"path": "Fuzz/Pair"}}]})");
    Application::Step();
    std::atexit([] { Application::Shutdown(); });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool booted = (Boot(), ShutDownAtExit(), true);
    (void)booted;
    const std::string text(reinterpret_cast<const char*>(data), size);
    // Shared services are made on the first use a scene makes of them and stay for the process, as
    // in the game; what the input leaves behind is what a second load of it adds.
    LoadCloneAndUnload(text);
    const std::size_t before = ObjectRegistry::AliveCount();
    LoadCloneAndUnload(text);
    if (ObjectRegistry::AliveCount() != before) std::abort();  // something of the input outlived it
    return 0;
}
