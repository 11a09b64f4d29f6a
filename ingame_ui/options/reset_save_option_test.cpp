/*
 * Drives the reset row through real frames and checks the outcome in the saved text, the active
 * scene and the counts of session callbacks. The save tests plant a recognisable amount in the
 * wallet with Earn, build a row with MakeRow, open the confirmation by clicking the row and then
 * charge the confirm button or fire its completion. Finding the amount in the file means the save
 * was kept; its absence means a new game replaced it. SetUp loads the core scene first, because a
 * reset needs its content library.
 */
#include "ingame_ui/options/reset_save_option.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/loading/scene_loader.h"
#include "core/platform/platform_utility.h"
#include "core/startup/core_scene.h"
#include "core/startup/entry_points.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_event_data.h"
#include "foundation/di/dependency_container.h"
#include "foundation/widgets/hold_charge_button.h"
#include "hub/ui/canvas_animator.h"
#include "ingame_ui/options/options_test_support.h"
#include "mission/session/end_session_service.h"

namespace Grimhollow::Gameplay::UI::PauseMenu::Options {
namespace {

// The options fixture with the core scene loaded, so a reset has a library to build the new game
// from and a landing page to go to.
class ResetSaveOptionTest : public Testing::OptionsFixture {
  protected:
    void SetUp() override {
        OptionsFixture::SetUp();
        Core::AutoStarter::SetIsGameRunningStandalone(false);
        ASSERT_TRUE(
            Smeltry::SceneManager::LoadScene(Core::CoreScene::SCENE_PATH, Smeltry::LoadSceneMode::Additive)
                .IsValid());
        // One frame lets the loaded scene start up before the content library is asked for.
        RunFrames(1);
        ASSERT_NE(Core::CoreScene::ContentLibrary(), nullptr);
    }
    void TearDown() override {
        OptionsFixture::TearDown();
        Core::Loading::SceneLoader::Reset();
        Platform::PlatformUtility::Reset();
    }

    // Builds the row while its object is inactive and activates it last, so the refs are in place
    // before Start can run. The confirmation panel is a child that holds the back and confirm
    // buttons.
    ResetSaveOption* MakeRow() {
        Smeltry::Trellin* object = MakeInactive("ResetSave");
        auto* row = object->AddComponent<ResetSaveOption>();
        row->button = object->AddComponent<Smeltry::Button>();
        row->canvasGroup = object->AddComponent<Smeltry::CanvasGroup>();
        Smeltry::Trellin* panel = Smeltry::Trellin::Create("Confirmation", object->GetTransform());
        auto* animator = panel->AddComponent<Hub::UI::CanvasAnimator>();
        animator->canvasGroup = panel->AddComponent<Smeltry::CanvasGroup>();
        row->resetSaveConfirmationCanvasAnimator = animator;
        row->backButton =
            Smeltry::Trellin::Create("Back", panel->GetTransform())->AddComponent<Smeltry::Button>();
        Smeltry::Trellin* confirm = Smeltry::Trellin::Create("Confirm", panel->GetTransform());
        confirm->AddComponent<Smeltry::Image>();
        row->confirmButton = confirm->AddComponent<Utils::HoldChargeButton>();
        row->confirmButtonFill =
            Smeltry::Trellin::Create("Fill", confirm->GetTransform())->AddComponent<Smeltry::Image>();
        object->SetActive(true);
        RunFrames(1);
        return row;
    }
    // Progress that only the old game holds, in memory and in the file.
    void Earn() const {
        // 4242 is merely a marker that is easy to find in the saved text.
        Save::SaveGameData::Instance()->Inventory().CurrencyWallet().Adjust(4242);
        Save::SaveGameData::Instance()->Save();
        // Without this check, a test that later finds no 4242 would pass even if the amount had
        // never reached the file.
        ASSERT_NE(SavedText().find("4242"), std::string::npos);
    }
    // Presses, lets the given number of frames charge the button, then releases. The tests use 4
    // frames for a hold that stops short and 14 for one that fills the bar.
    void Hold(ResetSaveOption* row, int frames) {
        Smeltry::PointerEventData pointer{nullptr};
        row->confirmButton->OnPointerDown(pointer);
        RunFrames(frames);
        row->confirmButton->OnPointerUp(pointer);
    }
};

TEST_F(ResetSaveOptionTest, SetEnabledDimsTheRowAndStopsItsButton) {
    ResetSaveOption* row = MakeRow();
    // Goes to disabled, back to enabled and to disabled again, so both directions are exercised.
    // The literals 1.0 and 0.1 pin the values even if the class constants change.
    for (bool enabled : {false, true, false}) {
        row->SetEnabled(enabled);
        EXPECT_EQ(row->button->interactable(), enabled);
        EXPECT_FLOAT_EQ(row->canvasGroup->alpha(), enabled ? 1.0f : 0.1f);
    }
}

TEST_F(ResetSaveOptionTest, AReleasedHoldKeepsTheSave) {
    Earn();
    ResetSaveOption* row = MakeRow();
    row->button->onClick.Invoke();
    RunFrames(8);
    Hold(row, 4);
    // Keeps running after the release, so a reset that started late would still be caught by the
    // checks below.
    RunFrames(24);
    EXPECT_FALSE(row->IsResetting());
    EXPECT_NE(SavedText().find("4242"), std::string::npos);
    EXPECT_NE(Smeltry::SceneManager::GetActiveScene().Name(), "LandingPage");
}

// A full bar writes a new game, ends and destroys the session once each even when the bar fills
// again during the fade, and goes to the landing page.
TEST_F(ResetSaveOptionTest, AFullHoldWritesANewGameEndsTheSessionOnceAndLeavesForTheLandingPage) {
    int ends = 0;
    int destroys = 0;
    // The callbacks count into locals captured by reference, so both counters are declared before
    // the service and outlive it.
    auto service = std::make_unique<EndSessionService>([&] { ++ends; }, [&] { ++destroys; });
    Sockwell::DependencyContainer container;
    container.Add(service.get());
    Earn();
    ResetSaveOption* row = MakeRow();
    container.InjectTo(row);
    row->button->onClick.Invoke();
    RunFrames(8);
    Hold(row, 14);
    // Fires the completion a second time while the first reset is under way; the counts of 1 below
    // show that the repeat adds no second end or destroy.
    row->confirmButton->OnChargeCompleted.Invoke();
    ASSERT_TRUE(
        RunUntil([] { return Smeltry::SceneManager::GetActiveScene().Name() == "LandingPage"; }, 72 * 10));
    EXPECT_EQ(SavedText().find("4242"), std::string::npos);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(destroys, 1);
}

// The core scene's row outlives the landing page it leads to: a later full hold resets again.
TEST_F(ResetSaveOptionTest, ARowThatOutlivesItsResetResetsAgainLater) {
    ResetSaveOption* first = MakeRow();
    // Keeps the row's object through the scene change, so the second round uses the same row.
    Smeltry::Object::DontDestroyOnLoad(first->GetTrellin());
    const Smeltry::Ref<ResetSaveOption> row(first);
    for (int reset = 0; reset < 2; ++reset) {
        Earn();
        row->button->onClick.Invoke();
        RunFrames(8);
        // Skips the hold and fires the completion directly, so the charge time plays no part here.
        row->confirmButton->OnChargeCompleted.Invoke();
        // The wait ends once the flag is false on a living row; a flag stuck at true would fail in
        // round 0, before a second reset is tried.
        ASSERT_TRUE(RunUntil([&] { return row.Get() != nullptr && !row->IsResetting(); }, 72 * 10)) << reset;
        EXPECT_EQ(Smeltry::SceneManager::GetActiveScene().Name(), "LandingPage") << reset;
        EXPECT_EQ(SavedText().find("4242"), std::string::npos) << reset;
    }
}

}  // namespace
}  // namespace Grimhollow::Gameplay::UI::PauseMenu::Options
