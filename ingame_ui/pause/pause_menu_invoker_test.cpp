/*
 * Checks that the menu button on the left controller, scripted as raw input, travels through the
 * invoker on the loaded mission rig and opens the pause menu. The end-session service has to reach
 * the invoker through the container before any frame runs.
 */
#include "ingame_ui/pause/pause_menu_invoker.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/vr/vr_player_rig.h"
#include "engine/object/time.h"
#include "engine/scene/trellin.h"
#include "foundation/di/dependency_container.h"
#include "ingame_ui/pause/pause_menu.h"
#include "mission/player/gameplay_player_rig.h"
#include "mission/player/player_rig_test_support.h"
#include "mission/session/end_session_service.h"

namespace Grimhollow::Gameplay::UI::PauseMenu {
namespace {

// The mission rig from its template with the controllers' input, and the core scene's menu.
class PauseMenuInvokerTest : public Gameplay::Testing::PlayerRigFixture {
  protected:
    void TearDown() override {
        // The container was given a plain pointer to the service, so it goes first.
        container.reset();
        endSession.reset();
        PlayerRigFixture::TearDown();
    }
    std::unique_ptr<EndSessionService> endSession = std::make_unique<EndSessionService>([] {}, [] {});
    std::unique_ptr<Sockwell::DependencyContainer> container =
        std::make_unique<Sockwell::DependencyContainer>();
};

TEST_F(PauseMenuInvokerTest, ThePauseButtonOpensTheMenuWithTheRigsOwnRig) {
    GameplayPlayerRig* rig = LoadRig();
    ASSERT_NE(rig, nullptr);
    auto* invoker = rig->GetTrellin()->GetComponentInChildren<PauseMenuInvoker>(true);
    ASSERT_NE(invoker, nullptr);
    ASSERT_NE(invoker->playerRig.Get(), nullptr) << "found under the same root";
    container->Add(endSession.get());
    container->InjectTo(invoker);
    RunFrames(2);
    ASSERT_FALSE(pauseMenu->IsOpen());

    // The event is dated one frame ahead: a count of 120 now puts the press in frame 121, which is
    // still to run. Only a press is scripted, with no release.
    const std::string frame = std::to_string(Smeltry::Time::frameCount() + 1);
    Script(R"({"frame": )" + frame +
           R"(, "type": "feature", "device": "LeftHand", "usage": "MenuButton", "value": true})");
    // Waits at most 216 steps and for the end of the transition, since the rig swap is checked
    // next.
    ASSERT_TRUE(RunUntil([this] { return pauseMenu->IsOpen() && !pauseMenu->IsTransitioning(); }, 72 * 3));
    EXPECT_FALSE(invoker->playerRig->GetTrellin()->ActiveInHierarchy()) << "the game rig is swapped out";
}

}  // namespace
}  // namespace Grimhollow::Gameplay::UI::PauseMenu
