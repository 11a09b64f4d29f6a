/*
 * Plays a scripted headset session through a sample scene and checks navigation, screen fade,
 * combat and route display along the way. The fixture installs the input script and the core
 * objects the scene relies on; the test then loads the scene, builds a session around its rig and
 * steps to fixed frame numbers. Those numbers have to match the script's timing, so a change to
 * one needs a change to the other. Each stage starts from the state the previous one left.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "combat/enemies/zombie_health.h"
#include "combat/enemies/zombie_logic.h"
#include "core/cameras/camera_blackout.h"
#include "core/input/vr_controller_handler_creation_service.h"
#include "engine/data/content_paths.h"
#include "engine/input/input_mapping.h"
#include "engine/scene/scene_manager.h"
#include "engine/xr/input_script.h"
#include "engine/xr/xr_device_layer.h"
#include "mission/encounters/combat_encounter.h"
#include "mission/flow/combat_service.h"
#include "mission/navigation/nav_node_visualization_service.h"
#include "mission/navigation/navigation_test_support.h"

namespace Grimhollow::Gameplay::NavNodes {
namespace {

// The sample route: a tracked rig on a start node, a corridor node, a fight of three zombies behind a
// bound of two, and an exit to the side, walked by the input script beside it.
class NavNodeContentTest : public Testing::SessionFixture {
  protected:
    void SetUp() override {
        SessionFixture::SetUp();
        Smeltry::Input::InputMapping::Start(
            Smeltry::Input::InputMappingConfig::Load("Input/InputMapping.json"));
        Core::Input::VrControllerHandlerCreationService::PublishPlatform(
            Core::Input::XrPlatformState{true, true, false, Platform::ControllerType::Unknown});
        // The script stands in for a real device, so poses and buttons depend on the script and
        // not on hardware.
        Smeltry::XRDeviceLayer::SetProvider(
            std::make_unique<Smeltry::InputScriptProvider>(Smeltry::InputScript::Load(
                (Smeltry::ContentPaths::Root() / "Input/Scripts/NavNodeRoute.json").string())));
        // The core scene's: the headset camera and the scheduler that ticks the gaze.
        MakeHeadset();
        Smeltry::Trellin::Create("Scheduler")
            ->AddComponent<Tarsk::Utils::DistributiveUpdate::DistributiveUpdateSystem>();
    }

    // The named object has to exist in a loaded scene, since the result of Find is used directly.
    NavNode* Node(const char* name) const { return Smeltry::Trellin::Find(name)->GetComponent<NavNode>(); }
    float Opacity() const {
        return Core::Cameras::HeadsetCamera::Instance()->CameraBlackout()->OtherOpacity();
    }
    // Counts in absolute frames, not in frames from now, and does nothing when the target has
    // already passed.
    void RunToFrame(int frame) {
        while (Smeltry::Time::frameCount() < frame) RunSessionFrames(1);
    }
    bool RingShown(const char* name) const {
        return Node(name)->Visualizer()->Ring()->GetTrellin()->ActiveSelf();
    }
};

TEST_F(NavNodeContentTest, TheScriptedPlayerGazesAndReleasesTheButtonAlongTheRouteAndFightsAtTheThirdNode) {
    // Loaded additively, so the headset and scheduler made in SetUp survive the load.
    const Smeltry::Scene scene = Smeltry::SceneManager::LoadScene("Game/Scenes/Examples/NavNodeRoute",
                                                                  Smeltry::LoadSceneMode::Additive);
    // Everything below looks up objects of this scene, so a failed load ends the test here and
    // prints the logged errors.
    ASSERT_TRUE(scene.IsValid()) << ::testing::PrintToString(log.Errors());
    auto* rig = Smeltry::Trellin::Find("Rig")->GetComponent<Core::VR::Rig::VrPlayerRig>();
    auto* navigation = rig->GetComponent<PlayerNavigationBehaviour>();

    session = std::make_unique<GameSession>(GameMode::Mission);
    // The services are registered before Init and the scene objects are injected after it, so the
    // components in the scene can receive them.
    session->Register(std::make_unique<VrPlayerAccessService>(rig));
    session->Register(std::make_unique<Testing::TestRigAccess>(
        rig->GetComponent<UI::PauseMenu::PauseMenuInvoker>(), navigation));
    session->Register(std::make_unique<MissionTasks::MissionTaskService>(missionConfig.get()));
    session->Register(std::make_unique<MissionConfigAccessService>(missionConfig.get()));
    session->Register(std::make_unique<LoadoutService>());
    session->Init();
    session->DependencyContainer().InjectToSceneObjects(true);
    Service<NavNodeVisualizationService>()->Init();
    auto* movement = Service<PlayerMovementService>();
    std::vector<std::string> events;
    // Holds the subscriptions for the length of the test. Declared after events, it is destroyed
    // first, while the vector its handlers write to still exists.
    std::vector<Smeltry::Subscription> heard;
    // The first move has no node to leave, so a null node is recorded as a dash.
    heard.push_back(movement->OnAboutToLeave.Add(
        [&events](NavNode* n) { events.push_back("OnAboutToLeave " + (n ? n->Name() : std::string("-"))); }));
    heard.push_back(movement->OnLeft.Add([&events] { events.push_back("OnLeft"); }));
    heard.push_back(movement->OnAboutToArrive.Add(
        [&events](NavNode* n) { events.push_back("OnAboutToArrive " + n->Name()); }));
    heard.push_back(movement->OnArrived.Add([&events] { events.push_back("OnArrived"); }));
    Node("Start")->RequestNavigation(MoveMode::Instant).Forget(runner);
    session->Start();
    EXPECT_EQ(events,
              (std::vector<std::string>{"OnAboutToLeave -", "OnLeft", "OnAboutToArrive Start", "OnArrived"}))
        << "the first move tells no node of a leave";
    // Cleared so that the next comparison sees only the events of the move to the corridor.
    events.clear();

    // The gaze is checked on both sides of the focus limit: at frame 29 it is on the limit itself,
    // and by frame 40 it is on the corridor node.
    RunToFrame(29);
    EXPECT_EQ(navigation->LookAtNode(), nullptr) << "exactly 30 degrees focuses nothing";
    RunToFrame(40);
    EXPECT_EQ(navigation->LookAtNode(), Node("Corridor"));
    EXPECT_TRUE(Smeltry::Trellin::Find("PromptObject")->ActiveSelf()) << "the focus shows the button prompt";
    // Frame 41 has the button down and frame 42 has it released, so the two checks together show
    // that the release starts the move.
    RunToFrame(41);
    EXPECT_EQ(movement->CurrentNode(), Node("Start")) << "pressing does nothing";
    EXPECT_FALSE(movement->IsMoving());
    RunToFrame(42);
    EXPECT_TRUE(Node("Start")->Ball()->GetTrellin()->ActiveSelf()) << "the release moves: the ball flies";
    std::vector<float> opacity;
    // Samples the blackout after each frame of the move. The bound of 60 makes a move that never
    // ends fail the checks below instead of hanging the test.
    while (movement->IsMoving() && Smeltry::Time::frameCount() < 60) {
        RunSessionFrames(1);
        opacity.push_back(Opacity());
    }
    EXPECT_EQ(movement->CurrentNode(), Node("Corridor"));
    // The screen has to be fully dark at some point of the move and fully clear again at its last
    // sample.
    EXPECT_FLOAT_EQ(*std::max_element(opacity.begin(), opacity.end()), 1.0f);
    EXPECT_FLOAT_EQ(opacity.back(), 0.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"OnAboutToLeave Start", "OnLeft", "OnAboutToArrive Corridor",
                                                "OnArrived"}));

    // The fight: the route hides, two zombies wake under the bound of two, the third when one dies.
    RunToFrame(90);
    NavNode* fight = Node("Fight");
    // The encounter checks make sense only at the fight node, so the test stops here if the player
    // has not arrived.
    ASSERT_EQ(movement->CurrentNode(), fight);
    const auto* encounter = Smeltry::Trellin::Find("Encounter")->GetComponent<Actions::CombatEncounter>();
    EXPECT_FALSE(RingShown("Exit")) << "the route hides during the fight";
    // A separate vector, so the kills below cannot change the list while it is being walked.
    const std::vector<Enemies::ZombieRig*> first = encounter->ActiveZombies();
    // Has to hold before the two elements are indexed.
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0]->Name(), "Zombie0");
    EXPECT_EQ(first[1]->Name(), "Zombie1");
    for (Enemies::ZombieRig* zombie : first) zombie->Logic()->Health()->ForceKill();
    // Gives the encounter two frames to react: of three zombies two are dead, which leaves one to
    // wake.
    RunSessionFrames(2);
    ASSERT_EQ(encounter->ActiveZombies().size(), 1u) << "the second group woke";
    encounter->ActiveZombies().front()->Logic()->Health()->ForceKill();
    // The last death needs some frames to pass through the encounter, the arrival actions and the
    // ring display before they are checked.
    RunSessionFrames(5);
    EXPECT_TRUE(fight->ArrivalActions()->IsComplete());
    EXPECT_TRUE(Service<CombatService>()->EnemiesInCombat().empty());
    EXPECT_TRUE(RingShown("Exit")) << "the route shows after the win";

    // With the fight over, the script's remaining input leads the player on to the exit.
    RunToFrame(150);
    EXPECT_EQ(movement->CurrentNode(), Node("Exit"));
    // The message is built only on failure, so front is not called on an empty list.
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}

}  // namespace
}  // namespace Grimhollow::Gameplay::NavNodes
