/*
 * Checks the name-entry page inside the real between-levels scene. One test walks it from hidden
 * to shown to hidden again, with a refused and an accepted continue; the other measures the
 * caret's blinking with game time stopped. The fixture finds the page once, and the tests press
 * its buttons by their path beneath it.
 */
#include "arcade/arcade_leaderboard_entry_sequence.h"

#include <gtest/gtest.h>

#include <string>

#include "arcade/arcade_test_support.h"
#include "arcade/flashing_caret_visual.h"
#include "arcade/keyboard_text_field.h"
#include "core/config/content_library.h"
#include "engine/scene/object_queries.h"
#include "engine/scene/transform.h"
#include "engine/scene/trellin.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "hub/ui/canvas_animator.h"

namespace Grimhollow::Arcade {
namespace {

using Gameplay::EndMissionReason;

// The name-entry page of the bundled between-levels scene, beside a completed level's summary
// (which waits for its own continue, so the scene stays).
class ArcadeLeaderboardEntrySequenceTest : public Testing::ArcadeBetweenLevelsFixture {
  protected:
    void SetUp() override {
        ArcadeBetweenLevelsFixture::SetUp();
        StartRun();
        // The completed summary is what brings up the scene that holds the page.
        LoadBetweenLevels(Summary(Core::CoreScene::ContentLibrary()->ArcadeInitialMissionConfig(),
                                  EndMissionReason::Completed));
        page = Smeltry::FindObjectOfType<ArcadeLeaderboardEntrySequence>();
        ASSERT_TRUE(page) << "the scene's name-entry page stands";
    }

    // Invokes the click event directly, so no pointer or hand input is involved. An unknown path
    // fails the test under its own name.
    void Press(const std::string& path) const {
        Smeltry::Transform* found = page->GetTransform()->Find(path);
        ASSERT_NE(found, nullptr) << path;
        found->GetTrellin()->GetComponent<Smeltry::Button>()->onClick.Invoke();
    }

    Smeltry::Ref<ArcadeLeaderboardEntrySequence> page;
};

TEST_F(ArcadeLeaderboardEntrySequenceTest, ComesUpHiddenAndGoesOnlyOnceTheKeyboardHasTypedAName) {
    ASSERT_TRUE(page->canvasAnimator);
    EXPECT_TRUE(page->canvasAnimator->IsHidden()) << "nothing in the flow brings the page up";

    bool done = false;
    // The page and the flag travel as parameters because the closure is gone after this statement,
    // while the coroutine runs on.
    [](Smeltry::Ref<ArcadeLeaderboardEntrySequence> p, bool* finished) -> Smeltry::Task<> {
        co_await p->ExecuteAsync();
        *finished = true;
    }(page, &done)
                                                                              .Forget(flows);
    ASSERT_TRUE(RunUntil([this] { return !page->canvasAnimator->IsHidden(); }, 72));

    Press("Continue");
    // Half a second at 72 frames a second gives a wrongly accepted press time to take the page
    // away.
    RunFrames(36);
    EXPECT_FALSE(done) << "continue with no name does nothing";
    EXPECT_FALSE(page->IsContinuePressed());

    // Four keys are pressed but three letters stay: after "RIP" the field is full and the X is
    // dropped.
    for (const char* key : {"Keys/KeyR", "Keys/KeyI", "Keys/KeyP", "Keys/KeyX"}) Press(key);
    EXPECT_EQ(page->keyboardTextField->CurrentTextValue(), "RIP");
    EXPECT_EQ(page->keyboardTextField->textField->text(), "RIP");
    Press("Continue");
    ASSERT_TRUE(RunUntil([&done] { return done; }, 72)) << ::testing::PrintToString(log.Errors());
    EXPECT_TRUE(page->canvasAnimator->IsHidden());
    EXPECT_EQ(page->keyboardTextField->CurrentTextValue(), "RIP") << "the name stays on the page";
}

// The scene's caret blinks in real time, half a second off and half on, and keeps blinking.
TEST_F(ArcadeLeaderboardEntrySequenceTest, TheFieldsCaretBlinksEveryHalfSecondOfRealTime) {
    auto* caret = page->keyboardTextField->caretVisual->GetComponent<FlashingCaretVisual>();
    ASSERT_NE(caret, nullptr);
    Smeltry::Graphic* graphic = caret->caretGraphic.Get();
    ASSERT_NE(graphic, nullptr);
    // With scaled time stopped, a caret driven by game time would freeze and the next waits would
    // fail.
    SetTimeScale(0.0f);
    // Waiting for off and then on lines the count up with the start of a lit phase.
    ASSERT_TRUE(RunUntil([graphic] { return !graphic->Enabled(); }, 72));
    ASSERT_TRUE(RunUntil([graphic] { return graphic->Enabled(); }, 72));
    int off = 0;
    // 216 frames hold three full blinks of 72 frames, each 36 off and 36 on, so about 108 are
    // expected off. The tolerance of 6 absorbs phase changes that fall between frames.
    for (int frame = 0; frame < 72 * 3; ++frame) {
        RunFrames(1);
        if (!graphic->Enabled()) ++off;
    }
    SetTimeScale(1.0f);
    EXPECT_NEAR(off, 72 * 3 / 2, 6) << "off half the time over three seconds, paused game or not";
}

}  // namespace
}  // namespace Grimhollow::Arcade
