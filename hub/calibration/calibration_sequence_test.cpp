/*
 * Plays the landing page's questions in the real bundled scene and checks what is asked, shown,
 * previewed and saved. A test opens the page, starts the sequence as a background flow and runs
 * frames; Answer watches for a fully shown panel and hands it to a callback that clicks a button.
 * The skin tone tests drive the paging and hover of that step directly, without running the
 * sequence. The language test needs no page, as it calls a static method.
 */
#include "hub/calibration/calibration_sequence.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "core/config/content_library.h"
#include "core/loading/scene_loader.h"
#include "core/platform/platform_utility.h"
#include "core/register_types.h"
#include "core/save/save_game_data.h"
#include "core/startup/core_scene.h"
#include "core/startup/entry_points.h"
#include "core/ui/grimhollow_menu_button.h"
#include "core/ui/grimhollow_menu_button_visualizer.h"
#include "engine/localization/localization_manager.h"
#include "engine/object/exceptions.h"
#include "engine/render/renderer.h"
#include "engine/scene/object_queries.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/trellin.h"
#include "engine/testing/engine_fixture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "foundation/register_types.h"
#include "hub/calibration/calibration_steps.h"
#include "hub/calibration/language_calibration_step.h"
#include "hub/calibration/skin_tone_calibration_step.h"
#include "mission/player/skin_tone_behaviour.h"

namespace Grimhollow::Hub::Calibration {
namespace {

namespace fs = std::filesystem;

// Sets the flag only after the sequence has run to its end; an exception on the way leaves it
// false. The parameters are held by value, because a coroutine's reference parameter can dangle
// once it has suspended.
Smeltry::Task<> AskThenNote(Smeltry::Ref<CalibrationSequence> sequence, bool* done) {
    co_await sequence->ExecuteAsync();
    *done = true;
}

// A file that cannot be opened gives an empty string, so comparing two readings also works before
// the first save exists.
std::string SavedText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The bundled landing page, opened beside the core scene on a save that has finished loading; the
// tests answer its panels by clicking their buttons as a pointer would.
class CalibrationSequenceTest : public Smeltry::Testing::EngineFixture {
  protected:
    Smeltry::ApplicationSettings MakeSettings() const override {
        Smeltry::ApplicationSettings s = EngineFixture::MakeSettings();
        s.persistentDataPath = data.string();
        return s;
    }
    void SetUp() override {
        // A folder left by an interrupted run would bring its old save along, and the tests count
        // on a new player.
        fs::remove_all(data);
        fs::create_directories(data);
        // The save object outlives a single test within the process, so it is reset before the
        // engine starts as well as in TearDown.
        Save::SaveGameData::ResetInstance();
        EngineFixture::SetUp();
        RegisterFoundationTypes();
        RegisterCoreTypes();
        Core::AutoStarter::SetIsGameRunningStandalone(false);
        ASSERT_TRUE(
            Smeltry::SceneManager::LoadScene(Core::CoreScene::SCENE_PATH, Smeltry::LoadSceneMode::Additive)
                .IsValid());
        // The core scene has to be loaded by now, since the content library comes from it.
        Save::SaveGameData::Instance()->LoadOrCreateNewGame(*Core::CoreScene::ContentLibrary());
        ASSERT_TRUE(RunUntil([] { return Save::SaveGameData::Instance()->IsStartUpComplete(); }, 72));
    }
    void TearDown() override {
        // The engine fixture goes first, while the loader, platform and save singletons still hold
        // their state; the folder is deleted last.
        EngineFixture::TearDown();
        Core::Loading::SceneLoader::Reset();
        Platform::PlatformUtility::Reset();
        Save::SaveGameData::ResetInstance();
        fs::remove_all(data);
    }

    CalibrationSequence* OpenLandingPage() {
        landingPage =
            Smeltry::SceneManager::LoadScene("Game/Scenes/Hub/LandingPage", Smeltry::LoadSceneMode::Additive);
        RunFrames(2);
        // Inactive objects are included because the sequence has switched its own object off in
        // Awake; a search of active ones would miss it.
        return Smeltry::FindObjectOfType<CalibrationSequence>(true);
    }

    // The step whose panel is up and fully faded in, else null.
    static AbstractCalibrationSequenceStep* ShownStep() {
        // Searches inactive objects too, and relies on the canvas and its alpha to tell which
        // panel is up.
        for (auto* step : Smeltry::FindObjectsOfType<AbstractCalibrationSequenceStep>(true)) {
            const Smeltry::Canvas* canvas = step->canvas.Get();
            const Smeltry::CanvasGroup* group = step->canvasGroup.Get();
            // An alpha of 1 means the fade-in is over. The steps listen to their buttons only
            // after that, so a click on a panel still fading in would be lost and the question
            // would wait on.
            if (canvas != nullptr && canvas->Enabled() && group != nullptr && group->alpha() >= 1.0f)
                return step;
        }
        return nullptr;
    }

    // Answers each panel as it comes up with `answer`, noting its header, until the sequence ends.
    std::vector<std::string> Answer(CalibrationSequence* sequence,
                                    const std::function<void(AbstractCalibrationSequenceStep&)>& answer) {
        bool done = false;
        AskThenNote(sequence, &done).Forget(flows);
        std::vector<std::string> headers;
        // Gives up after 72 * 30 = 2160 frames, so a panel that does not react fails the test
        // below instead of hanging it.
        for (int frame = 0; frame < 72 * 30 && !done; ++frame) {
            RunFrames(1);
            AbstractCalibrationSequenceStep* step = ShownStep();
            // After a click the panel can stay fully visible until its fade-out begins, and this
            // keeps it from being answered twice. While `headers` is empty the comparison is
            // skipped, so a step remembered from an earlier call does not block the first panel.
            if (step == nullptr || (!headers.empty() && step == answered.Get())) continue;
            headers.push_back(step->questionText->text());
            // Remembered before the callback runs, so the panel counts as answered whatever the
            // callback does.
            answered = step;
            answer(*step);
        }
        // EXPECT rather than ASSERT, because a fatal gtest assertion cannot be used in a function
        // that returns a value.
        EXPECT_TRUE(done) << "the sequence ends after its last answer";
        return headers;
    }

    Smeltry::Scene landingPage;
    Smeltry::Ref<AbstractCalibrationSequenceStep> answered;
    // Named after the test alone, without its suite: a test `Asks` uses
    // `grimhollow_calibration_Asks`. Test names therefore have to differ among the suites built on
    // this fixture.
    fs::path data = fs::temp_directory_path() /
                    ("grimhollow_calibration_" +
                     std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
};

// Left hand, the third tone, sitting, subtitles off: none of them the new save's own values.
void AnswerAgainstTheDefaults(AbstractCalibrationSequenceStep& step) {
    // The casts pick out the kind of question at hand; the four classes are separate, so one step
    // matches at most one of them.
    if (auto* hand = dynamic_cast<PrimaryHandCalibrationStep*>(&step)) hand->leftHandButton->onClick.Invoke();
    if (auto* tone = dynamic_cast<SkinToneCalibrationStep*>(&step)) {
        // Counted from zero, so entry 2 is the third tone.
        SkinToneButton* third = tone->SkinToneButtons().at(2).Get();
        // A failure here leaves this helper only; the calling test carries on.
        ASSERT_NE(third, nullptr);
        third->button->onClick.Invoke();
    }
    if (auto* body = dynamic_cast<SittingOrStandingCalibrationStep*>(&step))
        body->sittingButton->onClick.Invoke();
    if (auto* subtitles = dynamic_cast<SubtitlesCalibrationStep*>(&step))
        subtitles->offButton->onClick.Invoke();
}

TEST_F(CalibrationSequenceTest, ANewPlayerAnswersFourNumberedQuestionsAndTheAnswersAreSavedOnceAtTheEnd) {
    CalibrationSequence* sequence = OpenLandingPage();
    ASSERT_NE(sequence, nullptr) << ::testing::PrintToString(log.Errors());
    EXPECT_FALSE(sequence->GetTrellin()->ActiveSelf()) << "inactive until asked";
    Save::SaveGameData* save = Save::SaveGameData::Instance();
    const std::string path = save->SaveFilePath();
    // Taken before the sequence starts, as the yardstick for the readings made at each panel.
    const std::string before = SavedText(path);
    std::vector<std::string> savedMidway;
    const auto answer = [&](AbstractCalibrationSequenceStep& step) {
        // Read before the click, so the reading at panel four shows the file after three answers
        // have been given.
        savedMidway.push_back(SavedText(path));
        AnswerAgainstTheDefaults(step);
    };
    const std::vector<std::string> headers = Answer(sequence, answer);
    // Checks number, order and count at once: a skipped or repeated panel would change the list.
    EXPECT_EQ(headers,
              (std::vector<std::string>{"Question #1", "Question #2", "Question #3", "Question #4"}));
    for (const std::string& saved : savedMidway) EXPECT_EQ(saved, before) << "nothing saved before the end";
    const Save::OptionsData& options = save->OptionsData();
    EXPECT_EQ(options.DominantHand(), Platform::HandType::Left);
    // The index of the third tone, counted from zero.
    EXPECT_EQ(options.SkinToneIndex(), 2);
    EXPECT_EQ(options.BodyPosition(), Save::BodyPosition::Sitting);
    EXPECT_FALSE(options.AreSubtitlesEnabled());
    EXPECT_TRUE(options.HasBeenCalibrated());
    const std::string after = SavedText(path);
    // Looks in the file itself, since the options in memory would hold the flag even if it had
    // been set after the save.
    EXPECT_NE(after.find("\"hasBeenCalibrated\":true"), std::string::npos) << after;
    EXPECT_TRUE(sequence->GetTrellin()->ActiveSelf()) << "stays active once asked";
}

TEST_F(CalibrationSequenceTest, AReturningPlayerIsAskedOnlySittingOrStandingHeadedOne) {
    // Set in memory before the sequence starts, because ExecuteAsync reads it once at its
    // beginning.
    Save::SaveGameData::Instance()->OptionsData().SetHasBeenCalibrated(true);
    CalibrationSequence* sequence = OpenLandingPage();
    ASSERT_NE(sequence, nullptr) << ::testing::PrintToString(log.Errors());
    std::vector<std::string> asked;
    const auto answer = [&](AbstractCalibrationSequenceStep& step) {
        asked.push_back(step.GetTrellin()->Name());
        AnswerAgainstTheDefaults(step);
    };
    // The header reads 1 although the same panel is third for a new player: numbers go to the
    // questions asked, not to fixed places.
    EXPECT_EQ(Answer(sequence, answer), std::vector<std::string>{"Question #1"});
    // The header alone does not tell which panel came up, so the object's name is checked too.
    EXPECT_EQ(asked, std::vector<std::string>{"SittingOrStandingQuestion"});
    EXPECT_EQ(Save::SaveGameData::Instance()->OptionsData().BodyPosition(), Save::BodyPosition::Sitting);
}

TEST_F(CalibrationSequenceTest, ALanguageChangeWritesTheShownHeaderAgain) {
    CalibrationSequence* sequence = OpenLandingPage();
    ASSERT_NE(sequence, nullptr) << ::testing::PrintToString(log.Errors());
    bool done = false;
    AskThenNote(sequence, &done).Forget(flows);
    // Allows 360 frames for the first panel to fade in. The question is left unanswered, so its
    // header stays on show for the language changes.
    ASSERT_TRUE(RunUntil([] { return ShownStep() != nullptr; }, 72 * 5));
    Smeltry::Text* header = ShownStep()->questionText.Get();
    // A text that no translation would give, so any rewrite of the header can be noticed.
    header->SetText("stale");
    // The bundled content has English only: the other language's text differs, and back in
    // English the header reads as it did.
    Smeltry::LocalizationManager::SetCurrentLanguage("French");
    // No frame is run in between, so the header has to be rewritten within the language change
    // itself.
    EXPECT_NE(header->text(), "stale");
    Smeltry::LocalizationManager::SetCurrentLanguage("English");
    // The number survives the rewrite because the step keeps it and appends it again.
    EXPECT_EQ(header->text(), "Question #1");
}

class SkinToneCalibrationStepTest : public CalibrationSequenceTest {
  protected:
    // The names of the tone buttons shown, and whether each paging button shows.
    static std::string Page(const SkinToneCalibrationStep& step) {
        // Makes one comparable line of the page: the names of the active buttons, each with a
        // space after it, then one sign per paging button. "Option7Button <-" means the seventh
        // tone alone, with left shown and right hidden.
        std::string page;
        for (const auto& button : step.SkinToneButtons()) {
            if (button->GetTrellin()->ActiveSelf()) page += button->GetTrellin()->Name() + " ";
        }
        page += step.leftButton->GetTrellin()->ActiveSelf() ? "<" : "-";
        page += step.rightButton->GetTrellin()->ActiveSelf() ? ">" : "-";
        return page;
    }
};

// The tones' buttons are copied while the landing page loads, not in the frame the question comes
// up: that frame is one of play, and copying seven buttons was most of what it allocated.
TEST_F(SkinToneCalibrationStepTest, TheTonesButtonsAreBuiltAsTheLandingPageLoads) {
    CalibrationSequence* sequence = OpenLandingPage();
    ASSERT_NE(sequence, nullptr) << ::testing::PrintToString(log.Errors());
    EXPECT_FALSE(sequence->GetTrellin()->ActiveSelf()) << "the questions wait for their turn";
    SkinToneCalibrationStep* step = sequence->skinToneCalibrationStep.Get();
    ASSERT_NE(step, nullptr);
    // The sequence has not been activated or run here, so the buttons can only come from the
    // loading of the page.
    EXPECT_EQ(step->SkinToneButtons().size(), 7u);
    EXPECT_FALSE(step->skinToneButtonTemplate->GetTrellin()->ActiveSelf());
}

TEST_F(SkinToneCalibrationStepTest, TheLibrarysSevenTonesPageThreeAtATimeAndPointingAtOnePreviewsIt) {
    CalibrationSequence* sequence = OpenLandingPage();
    ASSERT_NE(sequence, nullptr) << ::testing::PrintToString(log.Errors());
    // Switched on by hand rather than through ExecuteAsync, so no question is waiting and the
    // paging methods are called directly.
    sequence->GetTrellin()->SetActive(true);
    RunFrames(1);
    SkinToneCalibrationStep* step = sequence->skinToneCalibrationStep.Get();
    ASSERT_NE(step, nullptr);
    ASSERT_EQ(step->SkinToneButtons().size(), 7u) << "one button per tone of the content library";
    EXPECT_FALSE(step->skinToneButtonTemplate->GetTrellin()->ActiveSelf()) << "the template is put away";
    // Indices count from 0 and labels from 1: the button with index 4 reads "Option 5".
    for (int i = 0; i < 7; ++i) {
        SkinToneButton* button = step->SkinToneButtons()[i].Get();
        EXPECT_EQ(button->SkintoneIndex(), i);
        EXPECT_EQ(button->button->Visualizer()->buttonText->text(), "Option " + std::to_string(i + 1));
    }
    // One step of the paging walk: the press, then the index of the page's first button and the
    // page expected after it.
    struct Move {
        const char* press;
        int index;
        const char* page;
    };
    // Each row goes on from where the one before it stopped. Seven tones at three a page start
    // pages at 0, 3 and 6, the last holding a single button. The repeated presses at either end
    // check that the index stays at 6 or at 0.
    const Move moves[] = {
        {"", 0, "Option1Button Option2Button Option3Button ->"},
        {">", 3, "Option4Button Option5Button Option6Button <>"},
        {">", 6, "Option7Button <-"},
        {">", 6, "Option7Button <-"},
        {"<", 3, "Option4Button Option5Button Option6Button <>"},
        {"<", 0, "Option1Button Option2Button Option3Button ->"},
        {"<", 0, "Option1Button Option2Button Option3Button ->"},
    };
    // The empty press of the first row calls neither method, so that row checks the opening page.
    for (const Move& move : moves) {
        if (std::string(move.press) == ">") step->PageRight();
        if (std::string(move.press) == "<") step->PageLeft();
        EXPECT_EQ(step->CurrentIndex(), move.index) << move.press;
        EXPECT_EQ(Page(*step), move.page) << move.press;
    }

    // The walk ended at index 0; one page right shows tones 4 to 6, which brings the fifth button,
    // used below, onto the page.
    step->PageRight();
    // The hands take their materials once the platform is up, as in the game.
    Platform::PlatformUtility::SetIsInitialized(true);
    RunFrames(1);
    Config::SkinToneLibrary* tones = Core::CoreScene::ContentLibrary()->SkinToneLibrary();
    // True when every preview hand wears the material of that tone.
    const auto previewed = [&](int index) {
        for (const auto& hand : step->skinToneBehaviours) {
            if (hand->renderer->sharedMaterial() !=
                tones->GetNormalSkinToneMaterialFromIndex(index)->Material())
                return false;
        }
        // With no hands the loop finds no mismatch, so an empty list has to be refused here or the
        // check would pass on nothing.
        return !step->skinToneBehaviours.empty();
    };
    Core::UI::GrimhollowMenuButton* fifth = step->SkinToneButtons()[4]->button.Get();
    // Raises the button's own event, which stands for a pointer moving onto it. Index 4 is the
    // fifth tone.
    fifth->OnHighlighted.Invoke();
    EXPECT_TRUE(RunUntil([&] { return previewed(4); }, 10)) << "both preview hands show the hovered tone";
    fifth->OnNormal.Invoke();
    // A few frames are run so that a preview undone late would be caught as well.
    RunFrames(3);
    EXPECT_TRUE(previewed(4)) << "leaving the button undoes nothing";
    // The save still holds index 0 while the hands show index 4.
    EXPECT_EQ(Save::SaveGameData::Instance()->OptionsData().SkinToneIndex(), 0) << "a preview stores nothing";
}

// Adds nothing to its base; it gives the language tests a suite name of their own.
class LanguageCalibrationStepTest : public CalibrationSequenceTest {};

TEST_F(LanguageCalibrationStepTest, AnAvailableLanguageBecomesCurrentAndAnUnknownNameIsAnArgumentError) {
    // Makes the current language a known one, so the last check can show that the refused call did
    // not change it.
    LanguageCalibrationStep::ApplyLanguage("English");
    EXPECT_EQ(Smeltry::LocalizationManager::CurrentLanguage(), "English");
    try {
        LanguageCalibrationStep::ApplyLanguage("Klingon");
        // Reached only if nothing was thrown; without it a call that accepts the name would pass
        // unnoticed.
        ADD_FAILURE() << "an unknown language is refused";
    } catch (const Smeltry::ArgumentException& e) {
        // Searches for the sentence inside the message, so other text around it does not matter.
        EXPECT_NE(std::string(e.what()).find("Klingon is not an available language"), std::string::npos)
            << e.what();
    }
    EXPECT_EQ(Smeltry::LocalizationManager::CurrentLanguage(), "English") << "the language stays";
}

}  // namespace
}  // namespace Grimhollow::Hub::Calibration
