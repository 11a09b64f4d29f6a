#pragma once

#include "core/loading/scene_lifecycle.h"
#include "engine/event/event.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"
#include "foundation/scenes/scene_config.h"

namespace Grimhollow::Config {
class MissionConfig;
}
namespace Grimhollow::Gameplay {
class MissionConfigAccessService;
class MissionTimerService;
}  // namespace Grimhollow::Gameplay
namespace Grimhollow::Gameplay::NavNodes {
class NavNode;
}

namespace Grimhollow::Gameplay {

// The entry of a mission phase's scenes: picks the node the player starts on (the stored checkpoint
// node, else the first node) and announces the end of the phase. The level controller drives it.
class MissionPhaseEntryPoint : public Smeltry::Cogwork, public Core::Loading::ISceneInitializerAsync {
    SMELTRY_TYPE(MissionPhaseEntryPoint, Smeltry::Cogwork)

  public:
    static constexpr const char* kNoFirstNodeMessage =
        "firstNode field on the MissionPhaseEntryPoint has not been set";
    static constexpr const char* kNoStartNodeMessage =
        "The mission phase has no node to start on: set firstNode on its MissionPhaseEntryPoint";
    static constexpr const char* kStaleCheckpointMessage =
        "The stored checkpoint node belongs to an older layout of the mission's checkpoints; starting "
        "at the first node: ";

    static void Describe(Smeltry::TypeBuilder<MissionPhaseEntryPoint>& t);

    Smeltry::Task<> InitializeSceneAsync() override;
    // Tells every loaded phase component that the phase is initialised.
    void InitializePhase();
    // Places the player on the start node (still behind the black screen) and sets the music; a
    // run that starts at the stored checkpoint starts the mission clock there, and a checkpoint
    // stored for an older layout of the mission's checkpoints is dropped. Fails when the phase has
    // no node to start on.
    void PrepareForStart(Config::MissionConfig* missionConfig);
    void EndPhase();
    void SetSceneConfig(Tarsk::SceneMagic::SceneConfig* config) { sceneConfig = config; }
    // The node PrepareForStart chose.
    NavNodes::NavNode* StartNode() const { return startNode.Get(); }

    Smeltry::Ref<MissionConfigAccessService> missionConfigAccessService;
    // Started here for a run that starts at the stored checkpoint: the route's own start of the
    // clock lies on the nodes before it.
    Smeltry::Ref<MissionTimerService> missionTimerService;
    Smeltry::Ref<NavNodes::NavNode> firstNode;
    bool useTestLoadout = false;
    Smeltry::Ref<Tarsk::SceneMagic::SceneConfig> sceneConfig;

    Smeltry::Event<> OnPhaseCompleted;

  private:
    Smeltry::Ref<NavNodes::NavNode> startNode;
};

}  // namespace Grimhollow::Gameplay
