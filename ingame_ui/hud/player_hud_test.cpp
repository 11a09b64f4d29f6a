/*
 * Checks the HUD's fades and placement by raising mission events through the test services, and
 * checks the ghost item's focus look in a second group. The HUD tests share a fixture that wires
 * one HUD with a canvas group and a follower. The ghost tests use the plain HUD fixture under
 * another name and build their own objects.
 */
#include <gtest/gtest.h>

#include "combat/guns/ghost_item.h"
#include "core/vr/vr_gui_follower.h"
#include "engine/math/quaternion.h"
#include "engine/render/shader.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/ui/canvas_group.h"
#include "ingame_ui/hud/button_outline_activator.h"
#include "ingame_ui/hud/hud_test_support.h"
#include "ingame_ui/hud/player_hud.h"
#include "mission/flow/mission_timer_service.h"
#include "mission/navigation/player_movement_service.h"

namespace Grimhollow::Gameplay::UI {
namespace {

class PlayerHudTest : public Testing::HudFixture {
  protected:
    void SetUp() override {
        HudFixture::SetUp();
        // Created inactive so that the references can be set before Awake runs; Awake binds the
        // fades to the canvas group it finds at that moment.
        Smeltry::Trellin* object = MakeInactive("Hud");
        hud = object->AddComponent<PlayerHud>();
        hud->canvasGroup = object->AddComponent<Smeltry::CanvasGroup>();
        hud->vrGuiFollower = object->AddComponent<Core::VR::Rig::VrGuiFollower>();
        hud->vrGuiFollower->forwardTransform = head;
        hud->vrGuiFollower->followDirection = true;
        // Activation wakes the HUD and builds its fades. Injection comes after it, since the
        // subscribed handlers play those fades.
        object->SetActive(true);
        Inject(hud);
    }
    PlayerHud* hud = nullptr;
};

TEST_F(PlayerHudTest, StaysTransparentUntilTheMissionClockStartsThenFadesIn) {
    // Frames without a started timer must leave the HUD transparent.
    RunSessionFrames(8);
    EXPECT_EQ(hud->canvasGroup->alpha(), 0.0f);
    Service<MissionTimerService>()->StartTimer();
    // Relies on five session frames covering the 0.5 s fade; shorter frames would leave alpha
    // below 1.
    RunSessionFrames(5);
    EXPECT_EQ(hud->canvasGroup->alpha(), 1.0f);
    hud->Hide();
    RunSessionFrames(5);
    EXPECT_EQ(hud->canvasGroup->alpha(), 0.0f);
}

TEST_F(PlayerHudTest, ArrivingAtANodePlacesTheHudBeforeThePlayersCurrentView) {
    // A yaw of 90 degrees turns the forward axis from +Z to +X, so the whole follow distance
    // should appear in x and none in z.
    head->SetLocalRotation(Smeltry::Quaternion::Euler(0.0f, 90.0f, 0.0f));
    // Raising the event directly is enough: the handler snaps the HUD during the call, so no frame
    // has to run before the check.
    Service<PlayerMovementService>()->OnArrived.Invoke();
    const glm::vec3 offset = hud->GetTransform()->Position() - head->Position();
    EXPECT_NEAR(offset.x, hud->vrGuiFollower->distanceInFront, 1e-4f);
    EXPECT_NEAR(offset.z, 0.0f, 1e-4f);
}

using GhostItemTest = Testing::HudFixture;

TEST_F(GhostItemTest, BrightensToItsAuthoredLookWhileFocusedWithOrWithoutAPrompt) {
    const int alpha = Smeltry::Shader::PropertyToID("_Alpha");
    // Runs once with a prompt and once with none, since the mesh has to brighten in both cases.
    for (bool withPrompt : {true, false}) {
        Smeltry::Trellin* object = MakeInactive("Ghost");
        auto* ghost = object->AddComponent<Weapons::GhostItem>();
        auto* mesh = Smeltry::Trellin::Create("Mesh", object->GetTransform())
                         ->AddComponent<Smeltry::SkinnedMeshRenderer>();
        // This 0.7 is the authored look. The ghost must read it before dimming to its normal 0.2,
        // because focus has to bring 0.7 back.
        mesh->material().SetFloat(alpha, 0.7f);
        ghost->meshParts.emplace_back(mesh);
        ghost->normalState.alpha = 0.2f;
        Smeltry::Trellin* prompt = withPrompt ? MakeInactive("Prompt", object) : nullptr;
        ghost->buttonPrompt = prompt;
        object->SetActive(true);
        RunFrames(1);
        EXPECT_FLOAT_EQ(mesh->material().GetFloat(alpha), 0.2f);
        ghost->SetState(true);
        EXPECT_FLOAT_EQ(mesh->material().GetFloat(alpha), 0.7f);
        if (prompt != nullptr) {
            EXPECT_TRUE(prompt->ActiveSelf());
        }
        // Losing focus must undo both effects, so the alpha and the prompt are checked again.
        ghost->SetState(false);
        EXPECT_FLOAT_EQ(mesh->material().GetFloat(alpha), 0.2f);
        if (prompt != nullptr) {
            EXPECT_FALSE(prompt->ActiveSelf());
        }
    }
}

}  // namespace
}  // namespace Grimhollow::Gameplay::UI
