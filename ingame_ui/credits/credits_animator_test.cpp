/*
 * Measures the credits scroll in frames, with free hands and with both selects held, and checks
 * that Back works only during the scroll. The fixture loads the hub rig, builds the panel under an
 * inactive root and activates that once the references are set. The tests then step frames and
 * watch IsScrolling, which ends with the scroll, and a flag set by the callback, which comes
 * later, after the closing hold.
 */
#include "ingame_ui/credits/credits_animator.h"

#include <gtest/gtest.h>

#include <string>

#include "core/vr/vr_player_rig.h"
#include "engine/object/time.h"
#include "engine/scene/trellin.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "mission/player/hub_player_rig.h"
#include "mission/player/player_rig_test_support.h"

namespace Grimhollow::Gameplay::UI::PauseMenu::Credits {
namespace {

constexpr float kPanelHeight = 120.0f;  // two seconds at the default speed

// A credits panel read by the hub rig's hands, whose select buttons the tests hold through the
// controllers' triggers.
class CreditsAnimatorTest : public Gameplay::Testing::PlayerRigFixture {
  protected:
    void SetUp() override {
        PlayerRigFixture::SetUp();
        // The result slot is shared with the loading coroutine, which holds its own pointer to it
        // while it runs.
        auto out = std::make_shared<Smeltry::Ref<HubPlayerRig>>();
        Smeltry::SharedTask<void> load = LoadHubRig(out).Start(runner);
        ASSERT_TRUE(RunUntil([&] { return load.IsCompleted(); }, 10));
        rig = out->Get();
        ASSERT_NE(rig, nullptr);
        Smeltry::Trellin* root = Smeltry::Trellin::Create("Credits");
        // Inactive until the references are set, because Awake reads the panel's height once to
        // build the tween.
        root->SetActive(false);
        credits = root->AddComponent<CreditsAnimator>();
        Smeltry::Trellin* panelObject = Smeltry::Trellin::Create("Panel", root->GetTransform());
        panel = panelObject->AddComponent<Smeltry::RectTransform>();
        panel->SetSizeDelta({1.0f, kPanelHeight});
        credits->creditsTransform = panel;
        credits->backButton =
            Smeltry::Trellin::Create("Back", root->GetTransform())->AddComponent<Smeltry::Button>();
        credits->playerRig = rig->MainRig();
        root->SetActive(true);
    }

    // Plays the credits and counts frames until the callback; holds select on `hands` from the start.
    int FramesToEnd(int hands, bool canSkip = true) {
        // Stamped for the next frame, so the triggers are down well before the scroll begins.
        const std::string both =
            R"({"frame": )" + std::to_string(Smeltry::Time::frameCount() + 1) +
            R"(, "type": "feature", "device": "LeftHand", "usage": "Trigger", "value": 1})";
        const std::string right =
            R"({"frame": )" + std::to_string(Smeltry::Time::frameCount() + 1) +
            R"(, "type": "feature", "device": "RightHand", "usage": "Trigger", "value": 1})";
        // No release is scripted, as the hold has to last through the whole scroll.
        if (hands == 2) Script(both + ", " + right);
        if (hands == 1) Script(right);
        ended = false;
        credits->Play([this] { ended = true; }, canSkip);
        // No canvas animator is set, so only the two second hold comes first: 144 frames at 72 a
        // second, well within 400.
        RunUntil([this] { return credits->IsScrolling(); }, 400);
        int frames = 0;
        // The cap turns a scroll that never ends into a failed check instead of an endless loop.
        while (credits->IsScrolling() && frames < 2000) {
            RunFrames(1);
            ++frames;
        }
        return frames;
    }

    static Smeltry::Task<> LoadHubRig(std::shared_ptr<Smeltry::Ref<HubPlayerRig>> out) {
        *out = co_await HubPlayerRig::LoadAsync();
    }

    HubPlayerRig* rig = nullptr;
    CreditsAnimator* credits = nullptr;
    Smeltry::RectTransform* panel = nullptr;
    bool ended = false;
};

TEST_F(CreditsAnimatorTest, HeldSelectButtonsSpeedTheScrollUpThreeAndFiveFold) {
    const float frame = 1.0f / 72.0f;
    EXPECT_FLOAT_EQ(credits->CreditsDuration(), kPanelHeight / credits->creditsAnimationSpeed);
    // Two seconds at 72 frames a second are 144 frames, give or take the two allowed.
    const int normal = FramesToEnd(0);
    EXPECT_NEAR(normal * frame, credits->CreditsDuration(), 2 * frame);
    EXPECT_NEAR(panel->GetTransform()->LocalPosition().y, kPanelHeight, 0.01f) << "raised by its height";
    // The first run has to finish before Play is called again, or its ending would take the second
    // run's callback.
    ASSERT_TRUE(RunUntil([this] { return ended; }, 72 * 5)) << "the callback after the hold and the fade";

    // Both hands give 2 * 2 + 1 = 5, so the scroll lasts 0.4 s, about 29 frames.
    const int bothHands = FramesToEnd(2);
    EXPECT_NEAR(bothHands * frame, credits->CreditsDuration() / 5.0f, 2 * frame);
}

TEST_F(CreditsAnimatorTest, BackDoesNothingBeforeTheScrollAndEndsItOnceScrolling) {
    ended = false;
    credits->Play([this] { ended = true; }, true);
    // One second is half the hold, so Back has no subscriber yet.
    RunFrames(72);  // within the first two seconds
    credits->backButton->onClick.Invoke();
    RunFrames(5);
    ASSERT_TRUE(RunUntil([this] { return credits->IsScrolling(); }, 400)) << "the early Back was ignored";
    credits->backButton->onClick.Invoke();
    // The scroll stops within the click itself; only the callback has to be waited for.
    EXPECT_FALSE(credits->IsScrolling());
    EXPECT_TRUE(RunUntil([this] { return ended; }, 72 * 5));

    credits->Play({}, false);
    EXPECT_FALSE(credits->backButton->GetTrellin()->ActiveSelf()) << "no Back where skipping is not allowed";
}

}  // namespace
}  // namespace Grimhollow::Gameplay::UI::PauseMenu::Credits
