/*
 * Drives a warning page loaded from a small scene through fixed frames and checks alpha, dots and
 * translation at exact frame counts. LoadPage writes and loads the scene and leaves its two texts
 * in the fixture, where the tests read them after RunFrames. Frames last 1/8 s, so 4 frames make
 * one dot step or one fade out, and 24 frames cover the default delay plus the fade in.
 */
#include "core/loading/warning_page.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/register_types.h"
#include "engine/async/shared_task.h"
#include "engine/localization/localization_manager.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/trellin.h"
#include "engine/testing/content_root_fixture.h"
#include "foundation/register_types.h"

namespace Grimhollow::Core::Loading {
namespace {

class WarningPageTest : public Smeltry::Testing::ContentRootFixture {
  protected:
    // Frames of 1/8 s keep the page's timings exact.
    Smeltry::ApplicationSettings MakeSettings() const override {
        Smeltry::ApplicationSettings s = ContentRootFixture::MakeSettings();
        s.frameDelta = 0.125f;
        return s;
    }
    void SetUp() override {
        ContentRootFixture::SetUp();
        // Registered before any test loads a scene, since the scene names its components by type.
        RegisterFoundationTypes();
        RegisterCoreTypes();
        // The localization manager is static state, so it is reset on both sides of a test; a
        // language chosen by one test would otherwise reach the next.
        Smeltry::LocalizationManager::Reset();
    }
    void TearDown() override {
        ContentRootFixture::TearDown();
        Smeltry::LocalizationManager::Reset();
    }

    // Builds a page whose showDelay is not given and so keeps its default of 2 s. It can be called
    // repeatedly in one test; each call points stationary and animated at the newest page's texts.
    WarningPage* LoadPage(bool disableIdleAnimation = false) {
        Write("Game/Scenes/Page.smeltry", std::string(R"({"objects": [{"name": "ControllerConnectionPage",
          "components": [{"type": "WarningPage", "fields": {
            "stationaryText": {"ref": "message"}, "animatedText": {"ref": "connecting"},
            "connectingLocalizedText": "Menus/Searching", "disableIdleAnimationOnText": )") +
                                              (disableIdleAnimation ? "true" : "false") + R"(}}],
          "children": [
            {"name": "Message", "components": [{"type": "Text", "id": "message", "fields": {"text": "Connect a controller"}}]},
            {"name": "Connecting", "components": [{"type": "Text", "id": "connecting", "fields": {"text": "Searching"}}]}
          ]}]})");
        const Smeltry::Scene scene = Smeltry::SceneManager::LoadScene("Game/Scenes/Page");
        EXPECT_TRUE(scene.IsValid()) << ::testing::PrintToString(log.Errors());
        WarningPage* page = scene.GetRootTrellins()[0]->GetComponent<WarningPage>();
        stationary = page->StationaryText();
        // The page has no getter for its animated text, so it is found through the child object's
        // name.
        animated = page->GetTrellin()
                       ->GetTransform()
                       ->Find("Connecting")
                       ->GetTrellin()
                       ->GetComponent<Smeltry::Text>();
        return page;
    }

    // Starts the task on a runner object, created at the first call and reused afterwards, and
    // returns a handle that can be asked for completion.
    Smeltry::SharedTask<void> Run(Smeltry::Task<> task) {
        if (!runner) runner = Smeltry::Trellin::Create("Runner");
        return std::move(task).Start(runner.Get());
    }

    Smeltry::Text* stationary = nullptr;
    Smeltry::Text* animated = nullptr;
    Smeltry::Ref<Smeltry::Trellin> runner;
};

// Two seconds of delay, then a one-second fade in. Hidden inside the delay the page just stays
// invisible; hidden once shown it fades out over half a second.
TEST_F(WarningPageTest, HiddenInsideTheShowDelayItVanishesAtOnceAndAfterItFadesOut) {
    struct Case {
        int shownFrames;
        bool fadesOut;
    };
    // 8 frames are 1 s, still inside the 2 s delay; 32 frames are 4 s, past the end of the fade in
    // at 3 s.
    for (const Case c : {Case{8, false}, Case{32, true}}) {
        WarningPage* page = LoadPage();
        EXPECT_EQ(stationary->color().a, 0.0f) << "a page starts invisible";
        EXPECT_EQ(animated->color().a, 0.0f);
        page->Show();
        EXPECT_TRUE(page->IsShown());
        RunFrames(c.shownFrames);
        EXPECT_EQ(stationary->color().a, c.fadesOut ? 1.0f : 0.0f) << c.shownFrames;

        auto hide = Run(page->Hide());
        EXPECT_FALSE(page->IsShown());
        if (!c.fadesOut) {
            // No frame has run since Hide, so completion has to be immediate.
            EXPECT_TRUE(hide.IsCompleted());
        } else {
            // 2 frames are 0.25 s, half of the 0.5 s fade out, so alpha has gone from 1 to 0.5.
            // Two more frames end it.
            RunFrames(2);
            EXPECT_FLOAT_EQ(stationary->color().a, 0.5f);
            EXPECT_FLOAT_EQ(animated->color().a, 0.5f);
            EXPECT_FALSE(hide.IsCompleted());
            RunFrames(2);
            EXPECT_TRUE(hide.IsCompleted());
        }
        // 40 frames are 5 s, longer than delay and fade in together, so a show that was still
        // running would have become visible by now.
        RunFrames(40);
        EXPECT_EQ(stationary->color().a, 0.0f) << "the show was stopped, not just covered: " << c.shownFrames;
        EXPECT_EQ(animated->color().a, 0.0f);
    }
}

TEST_F(WarningPageTest, DotsCycleFromTheMomentItIsShownUnlessTurnedOff) {
    for (const bool disabled : {false, true}) {
        WarningPage* page = LoadPage(disabled);
        page->Show();
        std::vector<std::string> texts;
        int firstDotFrame = 0;
        // 26 frames are 3.25 s. Dots change at frames 4, 8, 12, 16, 20 and 24, which makes six
        // changes after the base text and two full rounds.
        for (int frame = 1; frame <= 26; ++frame) {
            RunFrames(1);
            // Keeps a text only when it differs from the last one, so the list holds the changes
            // and not one entry per frame.
            if (texts.empty() || texts.back() != animated->text()) texts.push_back(animated->text());
            // The second entry is the first text that differs from the base.
            if (firstDotFrame == 0 && texts.size() == 2) firstDotFrame = frame;
        }
        const std::vector<std::string> expected =
            disabled ? std::vector<std::string>{"Searching"}
                     : std::vector<std::string>{"Searching",  "Searching.",  "Searching..", "Searching...",
                                                "Searching.", "Searching..", "Searching..."};
        EXPECT_EQ(texts, expected) << disabled;
        if (!disabled) {
            EXPECT_EQ(firstDotFrame, 4) << "half a second after Show, long before the page is visible";
        }
    }
}

// The dots follow the base text the page last took from the translation of its term.
TEST_F(WarningPageTest, RefreshTranslationGivesTheDotsANewBaseText) {
    Write("Localization/Menus.csv", "Term,English,French\nMenus/Searching,Searching,Recherche\n");
    WarningPage* page = LoadPage();
    // The page is already loaded, so its base text is still the scene's "Searching" until
    // RefreshTranslation is called.
    Smeltry::LocalizationManager::SetCurrentLanguage("French");
    page->RefreshTranslation();
    EXPECT_EQ(animated->text(), "Searching") << "the shown text waits for the next dot";
    page->Show();
    // 4 frames are 0.5 s, just enough for the first dot step to write the new base.
    RunFrames(4);
    EXPECT_EQ(animated->text(), "Recherche.");
}

}  // namespace
}  // namespace Grimhollow::Core::Loading
