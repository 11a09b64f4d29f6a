/*
 * Checks where the follower puts its panel, first with a bare head and panel, then inside a
 * session whose movement service raises the events. Both fixtures set the transforms while the
 * panel is inactive and then enable it, so the snap on enabling has a head to work from. Positions
 * are read after a frame has run, because snaps and events change the follower's stored points and
 * LateUpdate moves the transform.
 */
#include "story/dialogue/subtitle_follower.h"

#include <cmath>

#include <gtest/gtest.h>

#include "core/cameras/camera_test_support.h"
#include "engine/math/quaternion.h"
#include "engine/scene/transform.h"
#include "engine/scene/trellin.h"
#include "mission/navigation/player_movement_service.h"
#include "mission/session/session_test_support.h"
#include "story/dialogue/subtitles.h"

namespace Grimhollow::Dialogue {
namespace {

class SubtitleFollowerTest : public Core::Cameras::Testing::CameraFixture {
  protected:
    // Can be called repeatedly in one test: it makes a new head and panel and points the members
    // at them, so Panel() reads the latest.
    void Make(const glm::quat& headRotation) {
        head = Smeltry::Trellin::Create("Head")->GetTransform();
        head->SetPositionAndRotation({0.0f, 1.7f, 0.0f}, headRotation);
        Smeltry::Trellin* panel = Smeltry::Trellin::Create("Subtitles");
        panel->SetActive(false);
        follower = panel->AddComponent<SubtitleFollower>();
        follower->SetTransforms(head,
                                Smeltry::Trellin::Create("Text", panel->GetTransform())->GetTransform());
        panel->SetActive(true);
        RunFrames(1);
    }
    glm::vec3 Panel() const { return follower->GetTrellin()->GetTransform()->Position(); }
    Smeltry::Transform* head = nullptr;
    SubtitleFollower* follower = nullptr;
};

TEST_F(SubtitleFollowerTest, SnapsInFrontOfTheHeadWithItsPitchHeldInRange) {
    struct Case {
        float pitch;
        float heldPitch;
    };
    // Positive pitch looks down. Pitch 80 is held at 30, giving y = 1.7 - 3 * 0.5 = 0.2 and z of
    // about 2.6; pitch -70 is held at -40, giving y of about 3.63.
    for (const Case& c : {Case{0.0f, 0.0f}, Case{20.0f, 20.0f}, Case{80.0f, 30.0f}, Case{-70.0f, -40.0f}}) {
        Make(Smeltry::Quaternion::Euler(c.pitch, 0.0f, 0.0f));
        const float radians = glm::radians(c.heldPitch);
        const glm::vec3 expected{0.0f, 1.7f - 3.0f * std::sin(radians), 3.0f * std::cos(radians)};
        EXPECT_NEAR(glm::length(Panel() - expected), 0.0f, 1e-4f) << c.pitch;
    }
}

TEST_F(SubtitleFollowerTest, FollowsLazilyAndSnapsOnRequest) {
    Make(Smeltry::Quaternion::identity());
    head->SetPosition({2.0f, 1.7f, 0.0f});
    RunFrames(1);
    EXPECT_GT(Panel().x, 0.0f);
    EXPECT_LT(Panel().x, 1.0f) << "a lazy follow, not a jump";
    // After the snap no gap is left to close, so the next frame lands on the goal whatever its
    // length.
    follower->SnapPosition();
    RunFrames(1);
    EXPECT_NEAR(Panel().x, 2.0f, 1e-4f);
    EXPECT_NEAR(Panel().z, 3.0f, 1e-4f);
}

// The panel rides on the headset camera beside the subtitles; each session hands it the player's
// movement.
class SubtitleFollowerSessionTest : public Gameplay::Testing::SessionFixture {
  protected:
    Smeltry::ApplicationSettings MakeSettings() const override {
        Smeltry::ApplicationSettings s = SessionFixture::MakeSettings();
        // A fixed short frame keeps the lazy steps small: a 2 metre head move from rest shifts the
        // panel by about 2 * 0.021 * 0.104 = 0.004 metres, far below the limits tested.
        s.frameDelta = 1.0f / 72.0f;
        return s;
    }
    void SetUp() override {
        SessionFixture::SetUp();
        Core::Cameras::HeadsetCamera* headset = MakeHeadset();
        panel = Smeltry::Trellin::Create("Subtitles", headset->GetTrellin()->GetTransform());
        panel->SetActive(false);
        headset->SetSubtitles(panel->AddComponent<Subtitles>());
        follower = panel->AddComponent<SubtitleFollower>();
        follower->SetTransforms(head.Get(),
                                Smeltry::Trellin::Create("Text", panel->GetTransform())->GetTransform());
        // Made, as the core scene makes it: the panel hides itself at once.
        panel->SetActive(true);
        // Injection gives the follower its movement service, and also makes Subtitles on the same
        // object hide the panel again, so it has to be shown after this.
        MakeSession(Gameplay::GameMode::Mission);
        movement = Service<Gameplay::PlayerMovementService>();
        ASSERT_NE(movement, nullptr);
        // Shown, as for a line.
        panel->SetActive(true);
        RunFrames(1);
    }
    glm::vec3 Panel() const { return panel->GetTransform()->Position(); }
    // Moves relative to the present place, so calls add up within a test.
    void MoveHead(float x) {
        head->SetPosition(head->Position() + glm::vec3{x, 0.0f, 0.0f});
        RunFrames(1);
    }
    Smeltry::Trellin* panel = nullptr;
    SubtitleFollower* follower = nullptr;
    Gameplay::PlayerMovementService* movement = nullptr;
};

TEST_F(SubtitleFollowerSessionTest, ArrivingOrBeingMovedSnapsThePanelInFront) {
    for (const bool arrived : {true, false}) {
        SCOPED_TRACE(arrived ? "arrived" : "repositioned");
        follower->SnapPosition();
        RunFrames(1);
        // Taken anew in each pass, as the head stays where the pass before left it.
        const float from = Panel().x;
        MoveHead(2.0f);
        EXPECT_LT(Panel().x, from + 0.5f) << "a lazy follow";
        (arrived ? movement->OnArrived : movement->OnRepositioned).Invoke();
        RunFrames(1);
        EXPECT_NEAR(Panel().x, from + 2.0f, 1e-4f);
    }
}

TEST_F(SubtitleFollowerSessionTest, RidingWithANodeKeepsUpUntilTheRideOrTheSessionEnds) {
    const float from = Panel().x;
    movement->OnMovingWithNode.Invoke(true);
    MoveHead(2.0f);
    EXPECT_NEAR(Panel().x, from + 1.0f, 1e-4f) << "the head at once, the panel half way";
    movement->OnMovingWithNode.Invoke(false);
    const float riding = Panel().x;
    // The panel still trails by 1 metre from the ride. Origin gains about 0.04 and the panel
    // closes 0.104 of the 1.04 gap, about 0.11 metres.
    MoveHead(2.0f);
    EXPECT_LT(Panel().x - riding, 0.5f) << "lazy again";

    movement->OnMovingWithNode.Invoke(true);
    session->Destroy();
    const float ended = Panel().x;
    // The head is now about 4.9 metres ahead of the panel. Were the ride still on, the panel would
    // cover half of that in this frame.
    MoveHead(2.0f);
    EXPECT_LT(Panel().x - ended, 0.5f) << "the session's end ends the ride";
    movement->OnArrived.Invoke();
    RunFrames(1);
    // Had the event been heard, the snap would have carried the panel the whole 4.9 metres.
    EXPECT_LT(Panel().x - ended, 1.0f) << "no longer hearing the ended session";
}

}  // namespace
}  // namespace Grimhollow::Dialogue
