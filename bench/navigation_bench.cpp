// The frame cost of a 40-node route shown from its first node: the connection lines placed between
// the rings, the guide line's curve and the gaze check over the next nodes, beside a plain
// yardstick that does the same arithmetic on bare arrays. Allocations per warm frame are counted.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

#include <glm/geometric.hpp>

#include "core/cameras/headset_camera.h"
#include "core/config/mission_config.h"
#include "core/input/input_consumer.h"
#include "core/register_types.h"
#include "engine/app/application.h"
#include "engine/app/register_engine_types.h"
#include "engine/math/quaternion.h"
#include "engine/object/debug.h"
#include "engine/reflect/type_registry.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/trellin.h"
#include "engine/testing/allocation_counter.h"
#include "foundation/actions/abstract_action_collection.h"
#include "foundation/register_types.h"
#include "foundation/utils/bezier.h"
#include "mission/navigation/nav_node.h"
#include "mission/navigation/nav_node_bendy_line.h"
#include "mission/navigation/nav_node_connection_visualizer.h"
#include "mission/navigation/nav_node_ring.h"
#include "mission/navigation/nav_node_visualization_service.h"
#include "mission/navigation/nav_node_visualizer.h"
#include "mission/navigation/nav_node_visuals_test_support.h"
#include "mission/navigation/player_movement_service.h"
#include "mission/navigation/player_navigation_behaviour.h"
#include "mission/session/game_session.h"
#include "mission/session/i_player_input_consumer_access_service.h"
#include "mission/session/i_player_navigation_behaviour_access_service.h"
#include "mission/session/i_player_transform_access_service.h"
#include "mission/session/loadout_service.h"
#include "mission/session/mission_config_access_service.h"
#include "mission/session/time_service.h"
#include "scoring/tasks/mission_task_service.h"

namespace {

using namespace Grimhollow::Gameplay;
using NavNodes::NavNode;

// Stands in for the player's rig: one object answers all three access interfaces, so a single
// registration gives the session the transform, the input consumer and the navigation behaviour.
class BenchRigAccess final : public Smeltry::Object,
                             public IPlayerTransformAccessService,
                             public IPlayerInputConsumerAccessService,
                             public IPlayerNavigationBehaviourAccessService {
    SMELTRY_TYPE(BenchRigAccess, Smeltry::Object)

  public:
    BenchRigAccess(Smeltry::Transform* rig, Grimhollow::Core::Input::InputConsumer* consumer,
                   Grimhollow::Gameplay::PlayerNavigationBehaviour* navigation)
        : rig(rig), consumer(consumer), navigation(navigation) {}
    Smeltry::Transform* PlayerTransform() const override { return rig.Get(); }
    Grimhollow::Core::Input::InputConsumer* InputConsumer() const override { return consumer.Get(); }
    Grimhollow::Gameplay::PlayerNavigationBehaviour* PlayerNavigationBehaviour() const override {
        return navigation.Get();
    }

  private:
    // Handles to components that live on the rig object in the scene; the getters hand out what
    // the handles hold at that moment.
    Smeltry::Ref<Smeltry::Transform> rig;
    Smeltry::Ref<Grimhollow::Core::Input::InputConsumer> consumer;
    Smeltry::Ref<Grimhollow::Gameplay::PlayerNavigationBehaviour> navigation;
};

// The next nodes are passed in as pointers, so they have to be made first. A route is therefore
// built from its far end back to its start.
NavNode* MakeNode(const glm::vec3& position, const std::vector<NavNode*>& next) {
    using namespace NavNodes;
    Smeltry::Trellin* object = Smeltry::Trellin::Create("Node");
    // Kept inactive until its links, focus flag and visuals are in place, so the node does not
    // become active half built.
    object->SetActive(false);
    object->GetTransform()->SetPosition(position);
    auto* node = object->AddComponent<NavNode>();
    for (NavNode* n : next) node->nextNodes.emplace_back(n);
    node->canBeFocussed = true;
    NavNodes::Building::AddVisuals(object, node);
    object->SetActive(true);
    return node;
}

// Thirteen next nodes fanned out ahead of the first node, each with two of its own: 40 nodes, and
// a display three steps deep of 13 full rings, 26 small rings, 26 lines and the guide line.
struct Route {
    static constexpr int kFan = 13;

    Route() {
        Smeltry::Debug::SetPrintLevel(Smeltry::LogLevel::None);
        Smeltry::Application::Initialize();
        Smeltry::RegisterEngineTypes();
        Grimhollow::RegisterFoundationTypes();
        Grimhollow::RegisterCoreTypes();
        // The bench's own type is not covered by the register calls above, so it is registered
        // here, before the object is made.
        Smeltry::TypeRegistry::Instance().Register<BenchRigAccess>();

        Smeltry::Trellin* headset = Smeltry::Trellin::Create("HeadsetCamera");
        // Inactive while the camera is added and set as the target, so HeadsetCamera has its
        // camera by the time it is activated.
        headset->SetActive(false);
        auto* camera = headset->AddComponent<Smeltry::Camera>();
        headset->AddComponent<Grimhollow::Core::Cameras::HeadsetCamera>()->SetTargetCamera(camera);
        headset->SetActive(true);
        headset->GetTransform()->SetPosition({0.0f, 1.7f, 0.0f});
        headset->GetTransform()->SetRotation(Smeltry::Quaternion::Euler(10.0f, 5.0f, 0.0f));

        std::vector<NavNode*> fan;
        for (int i = 0; i < kFan; ++i) {
            // Steps of 10 degrees from -60 to 60: i = 0 gives -60, i = 6 gives 0 and i = 12 gives
            // 60. All lie 6 units from the start, so i = 6 stands at (0, 0, 6) and its own two
            // nodes at (-1.5, 0, 10) and (1.5, 0, 10).
            const float a = glm::radians(-60.0f + 10.0f * static_cast<float>(i));
            const glm::vec3 p{6.0f * std::sin(a), 0.0f, 6.0f * std::cos(a)};
            NavNode* left = MakeNode(p + glm::vec3(-1.5f, 0.0f, 4.0f), {});
            NavNode* right = MakeNode(p + glm::vec3(1.5f, 0.0f, 4.0f), {});
            fan.push_back(MakeNode(p, {left, right}));
        }
        // Made last because it links to the whole fan: 26 outer nodes, 13 in the fan and this one
        // make 40.
        start = MakeNode({0.0f, 0.0f, 0.0f}, fan);

        Smeltry::Trellin* rigObject = Smeltry::Trellin::Create("Rig");
        auto* consumer = rigObject->AddComponent<Grimhollow::Core::Input::InputConsumer>();
        navigation = rigObject->AddComponent<PlayerNavigationBehaviour>();
        // The services below get a bare pointer to this config, so it has to outlive the session.
        config = std::make_unique<Grimhollow::Config::MissionConfig>();
        session = std::make_unique<GameSession>(GameMode::Mission);
        // The session takes over the services through unique_ptr. They are all registered before
        // Init, and the nodes and the rig already exist when the dependencies are injected into
        // the scene.
        session->Register(std::make_unique<BenchRigAccess>(rigObject->GetTransform(), consumer, navigation));
        session->Register(std::make_unique<MissionTasks::MissionTaskService>(config.get()));
        session->Register(std::make_unique<MissionConfigAccessService>(config.get()));
        session->Register(std::make_unique<LoadoutService>());
        session->Init();
        session->DependencyContainer().InjectToSceneObjects(true);
        session->DependencyContainer().GetDependency<NavNodeVisualizationService>()->Init();
        session->Start();
        // The move is not awaited; the 40 steps below give it and the display it brings up the
        // frames they need.
        start->RequestNavigation(MoveMode::Instant).Forget(start);
        for (int i = 0; i < 40; ++i) Smeltry::Application::Step();  // the rings have grown

        guide = start->Visualizer()->BendyLine();
        // Only the fan nodes' own connections are gathered, two for each of the 13, which makes
        // 26. The pointers are not owned and hold only while the scene keeps its lines.
        for (const auto& next : start->GetNextNodes()) {
            for (const auto& [to, line] : next->Visualizer()->Connections()) lines.push_back(line.Get());
        }
    }
    ~Route() {
        // The session goes first, while the config its services point to and the scene still
        // exist. The application is shut down last.
        session.reset();
        TimeService().HandleDependenciesDestroyed();
        config.reset();
        Smeltry::Application::Shutdown();
    }

    // Calls the three pieces of work directly rather than stepping the application, so the rest of
    // an engine frame stays out of the measurement.
    void Frame() {
        for (NavNodes::NavNodeConnectionVisualizer* line : lines) line->Refresh();
        guide->Refresh();
        navigation->DistributedUpdate();
    }

    NavNode* start = nullptr;
    PlayerNavigationBehaviour* navigation = nullptr;
    NavNodes::NavNodeBendyLine* guide = nullptr;
    std::vector<NavNodes::NavNodeConnectionVisualizer*> lines;
    std::unique_ptr<Grimhollow::Config::MissionConfig> config;
    // Declared after the config, so the session would also be destroyed before it by member order
    // alone.
    std::unique_ptr<GameSession> session;
};

void RouteFrame(benchmark::State& state) {
    Route route;
    // One frame before counting, so that whatever is allocated on first use is not charged to the
    // warm frames.
    route.Frame();
    const Smeltry::Testing::AllocationCounter allocations;
    std::size_t frames = 0;
    for (auto _ : state) {
        route.Frame();
        ++frames;
    }
    // Shows that the route was built as meant: 26 lines are expected, and a lower number would
    // make the timing look better than it is.
    state.counters["lines"] = static_cast<double>(route.lines.size());
    state.counters["allocs/frame"] =
        frames > 0 ? static_cast<double>(allocations.Allocations()) / static_cast<double>(frames) : 0.0;
}
BENCHMARK(RouteFrame);

// The yardstick: the same placements, curve and dot products on bare arrays, with nothing looked
// up through handles or components.
void RouteFrameYardstick(benchmark::State& state) {
    struct Line {
        glm::vec3 from, to;
        float rf, rt;
        glm::vec3 position;
        float length;
    };
    std::vector<Line> lines(26);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const float x = static_cast<float>(i);
        // Each line runs 1.5 across and 4 ahead, about 4.27 long, between rings of radius 0.5.
        lines[i] = {{x, 0.0f, 6.0f}, {x + 1.5f, 0.0f, 10.0f}, 0.5f, 0.5f, {}, 0.0f};
    }
    std::array<glm::vec3, 13> next{};
    for (std::size_t i = 0; i < next.size(); ++i) {
        const float a = glm::radians(-60.0f + 10.0f * static_cast<float>(i));
        next[i] = {6.0f * std::sin(a), 0.0f, 6.0f * std::cos(a)};
    }
    std::array<glm::vec3, 10> curve{};
    const glm::vec3 eye{0.0f, 1.7f, 0.0f};
    // Roughly the view that Route gives its headset: 10 degrees down and 5 to the side is (0.086,
    // -0.174, 0.981), rounded and then normalized.
    const glm::vec3 forward = glm::normalize(glm::vec3(0.09f, -0.17f, 0.98f));
    const glm::vec3 up{0.0f, 1.0f, 0.0f};
    const Smeltry::Testing::AllocationCounter allocations;
    std::size_t frames = 0;
    for (auto _ : state) {
        for (Line& l : lines) {
            const float d = glm::distance(l.from, l.to);
            // Starts the line at the edge of the first ring instead of its centre: 0.5 / 4.27 is
            // about 0.117 of the way. Taking both radii off leaves a length of about 3.27.
            l.position = l.from + (l.to - l.from) * (l.rf / d);
            l.length = d - (l.rf + l.rt);
        }
        // Index 6 is the node straight ahead, at (0, 0, 6).
        const glm::vec3 start{0.0f}, end = next[6];
        const float g = glm::dot(forward, glm::normalize(end - start));
        const glm::vec3 e = eye + forward * 3.0f + up;
        const glm::vec3 r = start + (end - start) * 0.75f + glm::vec3(0.0f, 0.1f, 0.0f);
        // The clamp keeps a look away from the node at 0, where the cube would otherwise be
        // negative and push the point past e. The cube makes the pull towards r set in late: 0.5
        // gives 0.125, while the view used here, about 0.98, gives about 0.94.
        const float w = std::clamp(g, 0.0f, 1.0f);
        glm::vec3 a = e + (r - e) * (w * w * w);
        // Keeps the curve's first control point from dropping below the start when the view points
        // down.
        a.y = std::max(a.y, start.y);
        const glm::vec3 b = end + glm::vec3(0.0f, 0.1f, 0.0f);
        for (std::size_t i = 0; i < curve.size(); ++i) {
            // Dividing by 9 spreads the ten points over 0 to 1 with both ends included.
            curve[i] = Tarsk::Utils::Bezier::GetPoint(start, a, b, end, static_cast<float>(i) / 9.0f);
        }
        // The cosine of 30 degrees, so a node further than that from the view is not chosen. The
        // size of the array stands for no choice. Here index 7, at 10 degrees, narrowly beats
        // index 6, about 0.982 to 0.981.
        float best = 0.866f;
        std::size_t chosen = next.size();
        for (std::size_t i = 0; i < next.size(); ++i) {
            const float dot = glm::dot(forward, glm::normalize(next[i]));
            if (dot > best) {
                best = dot;
                chosen = i;
            }
        }
        // Nothing else reads these results, so without these calls the compiler could drop the
        // arithmetic being timed.
        benchmark::DoNotOptimize(lines.data());
        benchmark::DoNotOptimize(curve.data());
        benchmark::DoNotOptimize(chosen);
        ++frames;
    }
    state.counters["allocs/frame"] =
        frames > 0 ? static_cast<double>(allocations.Allocations()) / static_cast<double>(frames) : 0.0;
}
BENCHMARK(RouteFrameYardstick);

}  // namespace
