/*
 * Tests the sentence parser on its own, then the panel over time. The panel tests share a fixture
 * that writes a small translation table, builds the panel with its three parts and injects a line
 * player and a clock. Lines reach the panel either through its Force methods or through the line
 * player's events, and the tests then count frames of 0.125 s and read the text, the active state
 * and the opacities. Expected frame counts follow from the tagged seconds and the panel's default
 * delays, so a change to those defaults shifts them.
 */
#include "story/dialogue/subtitles.h"

#include <gtest/gtest.h>

#include "core/save/save_game_data.h"
#include "engine/localization/localization_manager.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/text.h"
#include "foundation/di/dependency_container.h"
#include "mission/session/time_service.h"
#include "story/dialogue/dialogue_test_support.h"

namespace Grimhollow::Dialogue {
namespace {

using Testing::kLineA;
using Testing::kLineC;

class SubtitleSentenceTest : public ::testing::Test {};

// A tag closes the sentence before it and gives its seconds; text after the last tag becomes a
// sentence of 0 s. Spaces around a sentence are trimmed, and the key is carried into each one.
TEST_F(SubtitleSentenceTest, SplitsAtTagsAndReadsTheirSeconds) {
    using S = SubtitleSentence;
    struct Case {
        const char* text;
        std::vector<S> sentences;
    };
    // The odd inputs fix the number rules. A comma before the decimal point is dropped, so "1,5"
    // reads as 15, while one after it makes the tag unreadable. Unreadable, infinite and NaN tags
    // still split the text but give 0 s, and a negative number is kept. A curly apostrophe becomes
    // a plain one, a stray ">" ends the text there, and an empty text still yields one empty
    // sentence.
    const Case cases[] = {
        {"A whole line.", {{"A whole line.", 0.0f, "k"}}},
        {" A <1.5> B ", {{"A", 1.5f, "k"}, {"B", 0.0f, "k"}}},
        {"A<2>B<3>", {{"A", 2.0f, "k"}, {"B", 3.0f, "k"}, {"", 0.0f, "k"}}},
        {"A<soon>B", {{"A", 0.0f, "k"}, {"B", 0.0f, "k"}}},
        {"A<1,5>B", {{"A", 15.0f, "k"}, {"B", 0.0f, "k"}}},
        {"A<1.000,5>B", {{"A", 0.0f, "k"}, {"B", 0.0f, "k"}}},
        {"A<inf>B<nan>C<1e999>", {{"A", 0.0f, "k"}, {"B", 0.0f, "k"}, {"C", 0.0f, "k"}, {"", 0.0f, "k"}}},
        {"A<-2>B", {{"A", -2.0f, "k"}, {"B", 0.0f, "k"}}},
        {"It\xE2\x80\x99s<+0.5>", {{"It's", 0.5f, "k"}, {"", 0.0f, "k"}}},
        {"A>B", {{"A", 0.0f, "k"}}},
        {"", {{"", 0.0f, "k"}}},
    };
    for (const Case& c : cases) EXPECT_EQ(SubtitleSentence::Parse(c.text, "k"), c.sentences) << c.text;
}

// A panel on its own object as the headset camera carries it, injected with a line player and a
// clock as a session injects it.
class SubtitlesTest : public Testing::DialogueFixture {
  protected:
    void SetUp() override {
        DialogueFixture::SetUp();
        // In English line A parses to three sentences, the last one empty, and in French to two.
        // Line C has no row, which the missing translation test relies on.
        Write("Localization/Dialogue.csv",
              "Term,English,French\n"
              "DialogueLines/play_dia_veskara_line_a,First.<2>Second.<3>,Premier.<2>\n"
              "DialogueLines/play_dia_quillmere_line_b,Short,Court\n");
        Smeltry::LocalizationManager::Reset();
        Smeltry::LocalizationManager::SetCurrentLanguage("English");
        Smeltry::Trellin* object = Smeltry::Trellin::Create("Subtitles");
        text = Smeltry::Trellin::Create("Text", object->GetTransform())->AddComponent<Smeltry::Text>();
        text->SetFontSize(0.05f);
        icon =
            Smeltry::Trellin::Create("Icon", object->GetTransform())->AddComponent<Smeltry::SpriteRenderer>();
        backdrop =
            Smeltry::Trellin::Create("Background", object->GetTransform())->AddComponent<Smeltry::Renderer>();
        panel = object->AddComponent<Subtitles>();
        panel->SetParts(text, icon, backdrop);
        time = std::make_unique<Gameplay::TimeService>();
        container = std::make_unique<Sockwell::DependencyContainer>();
        container->Add(service.get());
        container->Add(time.get());
        // Injection completes the set-up: from here on the panel hears the line player and the
        // clock.
        container->InjectTo(panel);
    }
    void TearDown() override {
        // The panel lets go first, while the clock and the base fixture's line player are still
        // alive; the base is torn down last.
        panel->HandleDependenciesDestroyed();
        container.reset();
        time->HandleDependenciesDestroyed();
        time.reset();
        Smeltry::LocalizationManager::Reset();
        DialogueFixture::TearDown();
    }
    // Reads the object's active state, not its opacity, so a panel that is still fading out counts
    // as shown.
    bool Shown() const { return panel->GetTrellin()->ActiveSelf(); }
    float Opacity(Smeltry::Renderer* r) const { return r->material().GetFloat(Subtitles::kOpacityProperty); }

    Smeltry::Text* text = nullptr;
    Smeltry::SpriteRenderer* icon = nullptr;
    Smeltry::Renderer* backdrop = nullptr;
    Subtitles* panel = nullptr;
    std::unique_ptr<Gameplay::TimeService> time;
    std::unique_ptr<Sockwell::DependencyContainer> container;
};

TEST_F(SubtitlesTest, SentencesFollowTheirTaggedTimesThenAnEmptyPanelUntilTheStop) {
    EXPECT_FALSE(Shown()) << "hidden until a line starts";
    panel->ForceStartSubtitle(Config::Npc::Veskara, "play_dia_veskara_line_a");
    EXPECT_EQ(text->text(), "First.");
    // 2 s, then the switch changes the text half-way through its fade; 3 s more, then the empty
    // sentence the closing tag leaves.
    const std::vector<std::pair<int, const char*>> expected = {
        {15, "First."}, {1, "Second."}, {24, "Second."}, {1, ""}, {40, ""}};
    RunFrames(1);
    EXPECT_TRUE(Shown());
    for (const auto& [frames, shown] : expected) {
        RunFrames(frames);
        EXPECT_EQ(text->text(), shown) << Smeltry::Time::frameCount();
    }
    EXPECT_TRUE(Shown());
    EXPECT_NEAR(Opacity(backdrop), 0.92f, 1e-5f);
    // The 0.5 s delay takes 4 frames, and the next 3 (0.375 s) cover the 0.2 s fade.
    panel->ForceStopSubtitle();
    RunFrames(4);
    EXPECT_TRUE(Shown()) << "the hide waits its delay";
    RunFrames(3);
    EXPECT_FALSE(Shown());
    EXPECT_FLOAT_EQ(Opacity(icon), 0.0f);
}

TEST_F(SubtitlesTest, PauseFreezesTheSentenceTime) {
    panel->ForceStartSubtitle(Config::Npc::Veskara, "play_dia_veskara_line_a");
    RunFrames(8);
    time->SetPauseState(true);
    // These 20 frames are 2.5 s, enough to end the 2 s sentence if its timer ran. Only 8 + 7 = 15
    // frames count, or 1.875 s, so "First." still stands afterwards.
    RunFrames(20);
    time->SetPauseState(false);
    RunFrames(7);
    EXPECT_EQ(text->text(), "First.");
    RunFrames(2);
    EXPECT_EQ(text->text(), "Second.");
}

TEST_F(SubtitlesTest, FollowsTheLinePlayerAndANewLineKeepsAHidingPanel) {
    service->TryPlayDialogue(Line(1, kLineA, 0.0f), headset);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(text->text(), "First.");
    RunFrames(8);  // the 1 s line ends: the panel waits its hide delay
    EXPECT_TRUE(Shown());
    const DialogueLine second = [] {
        DialogueLine line = Line(2, Testing::kLineB, 0.0f);
        return line;
    }();
    service->StopDialogue(headset);
    service->TryPlayDialogue(second, headset);
    // Six frames are 0.75 s, longer than the hide delay and fade together (0.7 s), so a hide left
    // pending by the first line would have closed the panel by now.
    RunFrames(6);
    EXPECT_TRUE(Shown()) << "no fade-out between the two lines";
    EXPECT_EQ(text->text(), "Short");
}

TEST_F(SubtitlesTest, MissingTranslationLogsAndShowsNothingWithoutUnwindingTheSpeaker) {
    // The panel answers the line start inside this call, so an exception from it would reach the
    // line player and cut the line off.
    EXPECT_NO_THROW(service->TryPlayDialogue(Line(3, kLineC, 0.0f), headset));
    EXPECT_FALSE(Shown());
    ASSERT_FALSE(log.Errors().empty());
    EXPECT_EQ(log.Errors().back(),
              "Failed to get Dialogue Line play_dia_GH100_line_c translation from LocalizationManager");
    EXPECT_TRUE(service->IsDialoguePlaying()) << "the line still sounds";
}

TEST_F(SubtitlesTest, SubtitlesOffShowNothingButAStopStillHides) {
    panel->ForceStartSubtitle(Config::Npc::Veskara, "play_dia_quillmere_line_b");
    RunFrames(2);
    // The option is checked when a line starts: the panel already open keeps its old text and
    // stays up until a stop.
    Save::SaveGameData::Instance()->OptionsData().SetSubtitlesEnabled(false);
    panel->ForceStartSubtitle(Config::Npc::Veskara, "play_dia_veskara_line_a");
    EXPECT_EQ(text->text(), "Short") << "the new line shows nothing";
    panel->ForceStopSubtitle();
    RunFrames(7);
    EXPECT_FALSE(Shown());
}

TEST_F(SubtitlesTest, PanelWidthIsTheTextWidthWithinItsRange) {
    struct Case {
        const char* key;
        float width;
    };
    // At 0.05 a glyph advances 0.03: "Short" is 0.15 wide, "First." 0.18: both below the range.
    Write("Localization/Wide.csv",
          "Term,English\nDialogueLines/wide,A line far wider than the panel allows\n"
          "DialogueLines/mid,Eleven char\n");
    Smeltry::LocalizationManager::Reset();
    Smeltry::LocalizationManager::SetCurrentLanguage("English");
    // The width is clamped to 0.2 to 0.4. "Eleven char" has 11 glyphs, so 11 x 0.03 = 0.33 passes
    // unchanged, while the long line's 38 glyphs (1.14) are cut to 0.4. The icon sits on the left
    // edge, at -0.165 for the middle case.
    for (const Case& c : {Case{"play_dia_quillmere_line_b", 0.2f}, Case{"mid", 0.33f}, Case{"wide", 0.4f}}) {
        panel->ForceStartSubtitle(Config::Npc::Veskara, c.key);
        const float width = backdrop->GetTrellin()->GetTransform()->LocalScale().x;
        EXPECT_NEAR(width, c.width, 1e-5f) << c.key;
        EXPECT_NEAR(icon->GetTrellin()->GetTransform()->LocalPosition().x, -width / 2.0f, 1e-5f) << c.key;
    }
}

TEST_F(SubtitlesTest, LanguageChangeTranslatesTheQueuedLineAgain) {
    panel->ForceStartSubtitle(Config::Npc::Veskara, "play_dia_veskara_line_a");
    RunFrames(1);
    Smeltry::LocalizationManager::SetCurrentLanguage("French");
    // The new text is awaited for a frame, since the panel translates again in a task. The
    // sentence index is kept, so index 0 now reads "Premier.".
    RunFrames(1);
    EXPECT_EQ(text->text(), "Premier.");
    ASSERT_EQ(panel->QueuedSentences().size(), 2u);
    RunFrames(20);
    EXPECT_EQ(text->text(), "") << "the French line's closing tag";
    // The French text has no sentence where the English second one stood: the shown text stays.
    Smeltry::LocalizationManager::SetCurrentLanguage("English");
    RunFrames(1);
    EXPECT_EQ(panel->QueuedSentences().size(), 3u);
}

}  // namespace
}  // namespace Grimhollow::Dialogue
