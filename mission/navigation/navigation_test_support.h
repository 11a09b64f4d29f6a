#pragma once

#include <memory>
#include <string>
#include <vector>

#include "combat/enemies/zombie_rig.h"
#include "core/vr/vr_player_rig.h"
#include "engine/async/async.h"
#include "engine/render/line_renderer.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/trellin.h"
#include "foundation/actions/abstract_action_collection.h"
#include "foundation/update/distributive_update_system.h"
#include "ingame_ui/pause/pause_menu_invoker.h"
#include "mission/flow/combat_test_support.h"
#include "mission/navigation/nav_node.h"
#include "mission/navigation/nav_node_ball.h"
#include "mission/navigation/nav_node_bendy_line.h"
#include "mission/navigation/nav_node_connection_visualizer.h"
#include "mission/navigation/nav_node_ring.h"
#include "mission/navigation/nav_node_visualizer.h"
#include "mission/navigation/nav_node_visuals_test_support.h"
#include "mission/navigation/player_action_icon.h"
#include "mission/navigation/player_movement_service.h"
#include "mission/navigation/player_navigation_behaviour.h"
#include "mission/session/i_player_navigation_behaviour_access_service.h"
#include "mission/session/i_player_pause_menu_invoker_access_service.h"
#include "mission/session/vr_player_access_service.h"

namespace Grimhollow::Gameplay::Testing {

// The mission rig's pause-menu invoker and gaze component, as the rig's own access service will
// give them.
class TestRigAccess final : public Smeltry::Object,
                            public IPlayerPauseMenuInvokerAccessService,
                            public IPlayerNavigationBehaviourAccessService {
    SMELTRY_TYPE(TestRigAccess, Smeltry::Object)

  public:
    TestRigAccess(UI::PauseMenu::PauseMenuInvoker* invoker, Gameplay::PlayerNavigationBehaviour* navigation)
        : invoker(invoker), navigation(navigation) {}
    UI::PauseMenu::PauseMenuInvoker* PauseMenuInvoker() const override { return invoker.Get(); }
    Gameplay::PlayerNavigationBehaviour* PlayerNavigationBehaviour() const override {
        return navigation.Get();
    }

  private:
    Smeltry::Ref<UI::PauseMenu::PauseMenuInvoker> invoker;
    Smeltry::Ref<Gameplay::PlayerNavigationBehaviour> navigation;
};

// Writes what ran into the fixture's journal: "<name>" when it starts and, after `frames` frames,
// "<name> done".
class JournalAction : public Smeltry::Cogwork, public Tarsk::Utils::AsyncActions::IAsyncAction {
  public:
    Smeltry::Task<> Exec(Tarsk::Utils::AsyncActions::ActionContext context) override {
        return Run(std::move(context));
    }
    std::vector<std::string>* journal = nullptr;
    int frames = 0;
    NavNodes::NavNode* seenNode = nullptr;

  private:
    Smeltry::Task<> Run(Tarsk::Utils::AsyncActions::ActionContext context) {
        context.TryGetContextualData<NavNodes::NavNode>(seenNode);
        journal->push_back(Name());
        if (frames > 0) co_await Smeltry::DelayFrames(frames, DestroyCancellationToken());
        journal->push_back(Name() + " done");
    }
};

// A mission session over a tracked rig standing in the scene (its head carries the headset camera,
// its root carries the gaze component), the scheduler that ticks the gaze, and nodes made as scenes
// place them.
class NavigationFixture : public CombatFixture {
  protected:
    void SetUp() override {
        SessionFixture::SetUp();
        journal.clear();
        subscriptions.clear();
        Smeltry::Trellin::Create("Scheduler")
            ->AddComponent<Tarsk::Utils::DistributiveUpdate::DistributiveUpdateSystem>();
        MakeHeadset();
        Smeltry::Trellin* rigObject = Smeltry::Trellin::Create("Rig");
        rigObject->SetActive(false);
        rig = rigObject->AddComponent<Core::VR::Rig::VrPlayerRig>();
        rig->head = Smeltry::Trellin::Create("Head", rigObject->GetTransform())->GetTransform();
        rig->head->SetLocalPosition({0.0f, 1.7f, 0.0f});
        rig->inputConsumer = rigObject->AddComponent<Core::Input::InputConsumer>();
        invoker = rigObject->AddComponent<UI::PauseMenu::PauseMenuInvoker>();
        navigation = rigObject->AddComponent<PlayerNavigationBehaviour>();
        navigation->inputConsumer = rig->inputConsumer;
        rigObject->SetActive(true);
    }

    // The session as the level controller builds it, with the scene's components injected.
    void StartSession() {
        StartSession([this](GameSession& made) {
            made.Register(std::make_unique<VrPlayerAccessService>(rig.Get()));
            made.Register(std::make_unique<TestRigAccess>(invoker.Get(), navigation.Get()));
        });
    }
    // The same around the player's access services that `registerPlayer` registers.
    template <class F>
    void StartSession(F registerPlayer) {
        session = std::make_unique<GameSession>(GameMode::Mission);
        registerPlayer(*session);
        session->Register(std::make_unique<MissionTasks::MissionTaskService>(missionConfig.get()));
        session->Register(std::make_unique<MissionConfigAccessService>(missionConfig.get()));
        session->Register(std::make_unique<LoadoutService>());
        session->Init();
        session->DependencyContainer().InjectToSceneObjects(true);
        session->Start();
        movement = Service<PlayerMovementService>();
    }

    // A node at `position` facing +Z, with a ring, a disc, a line template, a guide line, an
    // action icon, a ball and empty action collections, as the node template has them.
    NavNodes::NavNode* MakeNode(const std::string& name, const glm::vec3& position,
                                std::vector<NavNodes::NavNode*> next = {}) {
        using namespace NavNodes;
        Smeltry::Trellin* object = Smeltry::Trellin::Create(name);
        object->SetActive(false);
        object->GetTransform()->SetPosition(position);
        auto* node = object->AddComponent<NavNode>();
        for (NavNode* n : next) node->nextNodes.emplace_back(n);
        node->canBeFocussed = true;
        node->isInteractable = true;
        node->arrivalActions =
            Child(object, "Arrival")->AddComponent<Tarsk::Utils::AsyncActions::ActionSequence>();
        node->leaveActions =
            Child(object, "Leave")->AddComponent<Tarsk::Utils::AsyncActions::ActionSequence>();

        Smeltry::Trellin* visuals = NavNodes::Building::AddVisuals(object, node);
        NavNodeVisualizer* visualizer = node->navNodeVisualizer.Get();
        Smeltry::Trellin* iconObject = Child(visuals, "Icon");
        iconObject->GetTransform()->SetLocalPosition({0.0f, 1.2f, 0.0f});
        auto* icon = iconObject->AddComponent<PlayerActionIcon>();
        icon->fillSprite = Child(iconObject, "Fill")->AddComponent<Smeltry::SpriteRenderer>();
        icon->iconSprite = Child(iconObject, "Glyph")->AddComponent<Smeltry::SpriteRenderer>();
        visualizer->playerActionIcon = icon;

        Smeltry::Trellin* ballObject = Child(object, "Ball");
        ballObject->GetTransform()->SetLocalPosition({0.0f, 1.0f, 0.0f});
        auto* ball = ballObject->AddComponent<NavNodeBall>();
        ball->navNode = node;
        node->navNodeBall = ball;
        object->SetActive(true);
        return node;
    }

    // Sets the next nodes after the fact, for graphs with cycles; before the nodes wake.
    static void Link(NavNodes::NavNode* from, std::vector<NavNodes::NavNode*> next) {
        from->nextNodes.clear();
        for (NavNodes::NavNode* n : next) from->nextNodes.emplace_back(n);
    }

    JournalAction* AddStep(Tarsk::Utils::AsyncActions::ActionSequence* collection, const std::string& name,
                           int frames = 0) {
        auto* step = Child(collection->GetTrellin(), name)->AddComponent<JournalAction>();
        step->journal = &journal;
        step->frames = frames;
        return step;
    }

    // Starts a move under the fixture's runner.
    void Move(NavNodes::NavNode* node, MoveMode mode) { node->RequestNavigation(mode).Forget(runner); }

    // Turns the head to `yawDegrees` about the world's up axis, level.
    void LookAt(float yawDegrees) {
        rig->head->SetRotation(Smeltry::Quaternion::Euler(0.0f, yawDegrees, 0.0f));
    }

    // Listens for the rest of the test.
    template <class E, class F>
    void Hear(E& event, F listener) {
        subscriptions.push_back(event.Add(runner.Get(), std::move(listener)));
    }

    static Smeltry::Trellin* Child(Smeltry::Trellin* parent, const std::string& name) {
        return Smeltry::Trellin::Create(name, parent->GetTransform());
    }

    Smeltry::Ref<Core::VR::Rig::VrPlayerRig> rig;
    Smeltry::Ref<UI::PauseMenu::PauseMenuInvoker> invoker;
    Smeltry::Ref<PlayerNavigationBehaviour> navigation;
    PlayerMovementService* movement = nullptr;
    std::vector<std::string> journal;
    std::vector<Smeltry::Subscription> subscriptions;
};

}  // namespace Grimhollow::Gameplay::Testing
