/*
 * Checks the access service around a loaded rig inside a running session. SetUp starts a coroutine
 * that loads the rig, waits for it, then registers the service while the session is being built.
 * The tests reach the service through its interfaces: one compares what it hands out with the
 * loaded rig, the other moves the player and looks at which node the behaviour has picked.
 */
#include "mission/session/gameplay_player_access_service.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/async/shared_task.h"
#include "engine/scene/transform.h"
#include "mission/navigation/navigation_test_support.h"
#include "mission/player/gameplay_player_rig.h"

namespace Grimhollow::Gameplay {
namespace {

// The shared pointer is taken by value, so the coroutine's frame keeps the slot alive until the
// result is written, even if SetUp has already left on a failed assertion.
Smeltry::Task<> LoadRig(std::shared_ptr<Smeltry::Ref<GameplayPlayerRig>> out) {
    *out = co_await GameplayPlayerRig::LoadAsync();
}

// A mission session built as the level controller builds it, around the rig loaded from its
// template.
class GameplayPlayerAccessServiceTest : public Testing::NavigationFixture {
  protected:
    void SetUp() override {
        NavigationFixture::SetUp();
        // The fixture's hand-made rig steps aside: only the loaded one stands on nodes here.
        navigation->GetTrellin()->SetActive(false);
        auto out = std::make_shared<Smeltry::Ref<GameplayPlayerRig>>();
        Smeltry::SharedTask<void> load = LoadRig(out).Start(runner.Get());
        ASSERT_TRUE(RunUntil([&] { return load.IsCompleted(); }, 10));
        // Completion alone doesn't prove success, so the fault is checked before the result is
        // read.
        ASSERT_FALSE(load.IsFaulted());
        loaded = out->Get();
        ASSERT_NE(loaded, nullptr);

        StartSession([this](GameSession& made) {
            made.Register(std::make_unique<GameplayPlayerAccessService>(loaded));
        });
        ASSERT_NE(movement, nullptr);
    }

    GameplayPlayerRig* loaded = nullptr;
};

TEST_F(GameplayPlayerAccessServiceTest,
       TheSessionHandsOutTheLoadedRigsNavigationBehaviourAndPauseMenuInvoker) {
    const auto* navigationAccess = Service<IPlayerNavigationBehaviourAccessService>();
    ASSERT_NE(navigationAccess, nullptr);
    PlayerNavigationBehaviour* behaviour = navigationAccess->PlayerNavigationBehaviour();
    ASSERT_NE(behaviour, nullptr);
    EXPECT_EQ(behaviour->GetTransform()->Root(), loaded->GetTransform()) << "the rig's own behaviour";
    // The service takes its consumer from the same main rig, so this also ties the behaviour to
    // the input the service hands out.
    EXPECT_EQ(behaviour->inputConsumer.Get(), loaded->MainRig()->InputConsumer());

    const auto* pauseAccess = Service<IPlayerPauseMenuInvokerAccessService>();
    ASSERT_NE(pauseAccess, nullptr);
    ASSERT_NE(pauseAccess->PauseMenuInvoker(), nullptr);
    EXPECT_EQ(pauseAccess->PauseMenuInvoker()->GetTransform()->Root(), loaded->GetTransform());
}

TEST_F(GameplayPlayerAccessServiceTest,
       TheMovementServiceCarriesTheLoadedRigAndItsBehaviourFocusesTheNodeAhead) {
    // Made first because Start takes it in its list. Both nodes have x = 2 and y = 0, so from
    // Start this one lies 8 units along z.
    NavNodes::NavNode* ahead = MakeNode("Ahead", {2.0f, 0.0f, 8.0f});
    NavNodes::NavNode* start = MakeNode("Start", {2.0f, 0.0f, 0.0f}, {ahead});
    // The nodes were made after SetUp started the session, so injection is run again here, before
    // the move.
    session->DependencyContainer().InjectToSceneObjects(true);

    Move(start, MoveMode::Instant);
    RunFrames(1);
    EXPECT_EQ(movement->CurrentNode(), start);
    EXPECT_EQ(loaded->GetTransform()->Position(), start->GetTransform()->Position());
    EXPECT_EQ(loaded->GetTransform()->Parent(), start->GetTransform()) << "the rig rides on its node";

    // The gaze check runs once per period of its rank, so a few frames suffice.
    RunFrames(12);
    PlayerNavigationBehaviour* behaviour =
        Service<IPlayerNavigationBehaviourAccessService>()->PlayerNavigationBehaviour();
    ASSERT_NE(behaviour, nullptr);
    EXPECT_EQ(behaviour->LookAtNode(), ahead) << "the behaviour reads the session's movement service";
}

}  // namespace
}  // namespace Grimhollow::Gameplay
