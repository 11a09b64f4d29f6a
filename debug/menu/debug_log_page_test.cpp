/*
 * Exercises the log page on a rig of wired menu objects, clicking its buttons through Invoke and
 * advancing real frames. Two routes lead to a row: logging or HandleLog fills the queue and needs
 * a frame with the page open, while AddLogEntry makes the row at once. Filter clicks also act at
 * once, but the colouring of new rows and the removal of destroyed ones need a frame, which is why
 * some checks follow RunFrames and others do not.
 */
#include "debug/menu/debug_log_page.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "debug/menu/debug_pages_test_support.h"
#include "debug/register_types.h"
#include "engine/object/debug.h"
#include "engine/testing/engine_fixture.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"

namespace VORN::DebugMenu {
namespace {

using Testing::DebugPagesRig;

class DebugLogPageTest : public Smeltry::Testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Registered after the base fixture is up and before a test builds its rig of debug
        // components.
        Grimhollow::RegisterDebugTypes();
    }

    // The menu shown with the log page open, after its first frame.
    DebugPagesRig OpenLogPage() {
        DebugPagesRig rig = DebugPagesRig::Make();
        RunFrames(1);
        rig.menu.menu->Show();
        rig.log->TabButton()->onClick.Invoke();
        return rig;
    }

    static bool Shown(const LogEntryElement* row) { return row->GetTrellin()->ActiveSelf(); }
    static bool ScrollViewShown(const DebugPagesRig& rig) {
        return rig.log->scrollRect->GetTrellin()->ActiveSelf();
    }
    // Expects the CanvasGroup on the toggle's own object, the same place where LogTypeData looks
    // for the group it dims.
    static float FilterAlpha(const Smeltry::Ref<Smeltry::Button>& toggle) {
        return toggle->GetTrellin()->GetComponent<Smeltry::CanvasGroup>()->alpha();
    }
};

TEST_F(DebugLogPageTest, AWarningLoggedWhileThePageIsHiddenIsARowWithTheWarningIconOnItsFirstShownFrame) {
    DebugPagesRig rig = DebugPagesRig::Make();
    RunFrames(1);
    Smeltry::Debug::LogWarning("The zombie spawner ran dry");
    // The page already listens but is not updated while hidden, so the message waits in the queue
    // through these frames.
    RunFrames(3);
    EXPECT_TRUE(rig.RowsSaying("The zombie spawner ran dry").empty()) << "the page never showed";

    rig.menu.menu->Show();
    rig.log->TabButton()->onClick.Invoke();
    // A single frame is enough, since Update empties the whole queue in one go.
    RunFrames(1);
    const auto rows = rig.RowsSaying("The zombie spawner ran dry");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]->IconComponent()->sprite(), rig.warningIcon.get());
    EXPECT_TRUE(Shown(rows[0]));
    EXPECT_TRUE(ScrollViewShown(rig));
}

TEST_F(DebugLogPageTest, NewRowsAndAFilterChangeScrollTheListToItsNewestRow) {
    DebugPagesRig rig = OpenLogPage();
    // A list taller than its view, read from the top.
    Smeltry::ScrollRect* scroll = rig.log->scrollRect.Get();
    scroll->GetTrellin()->AddComponent<Smeltry::RectTransform>()->SetSizeDelta({400.0f, 100.0f});
    auto* content = rig.log->container->AddComponent<Smeltry::RectTransform>();
    // Content 1000 high in a view 100 high leaves 900 to scroll, so positions 0 and 1 are really
    // different places.
    content->SetSizeDelta({400.0f, 1000.0f});
    scroll->SetContent(content);
    const auto fromTheTop = [&] {
        scroll->SetVerticalNormalizedPosition(1.0f);
        // Confirms that the list has left the bottom, so a 0 read later can only come from the
        // page scrolling. A failure here ends the lambda, not the test.
        ASSERT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f);
    };

    fromTheTop();
    Smeltry::Debug::Log("A walker woke");
    RunFrames(1);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.0f);

    fromTheTop();
    // No frame follows: the toggle's second listener recolours and scrolls within the click
    // itself.
    rig.log->toggleInfoButton->onClick.Invoke();
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.0f);
}

TEST_F(DebugLogPageTest, TheErrorsFilterHidesErrorsAssertsAndExceptionsAlikeAndDimsItsButton) {
    DebugPagesRig rig = OpenLogPage();
    rig.log->AddLogEntry("info", "", Smeltry::LogType::Log);
    // Three log types, one filter: the single click below has to hide all three rows.
    for (auto type : {Smeltry::LogType::Error, Smeltry::LogType::Assert, Smeltry::LogType::Exception})
        rig.log->AddLogEntry("bad", "", type);

    rig.log->toggleErrorButton->onClick.Invoke();
    for (const LogEntryElement* row : rig.RowsSaying("bad")) EXPECT_FALSE(Shown(row));
    EXPECT_TRUE(Shown(rig.RowsSaying("info")[0]));
    EXPECT_FLOAT_EQ(FilterAlpha(rig.log->toggleErrorButton), 0.5f);
    EXPECT_FLOAT_EQ(FilterAlpha(rig.log->toggleInfoButton), 1.0f);

    // Added while the filter is off, so the row takes its inactive state from IsVisible.
    rig.log->AddLogEntry("late", "", Smeltry::LogType::Exception);
    EXPECT_FALSE(Shown(rig.RowsSaying("late")[0])) << "a new error arrives hidden";

    rig.log->toggleErrorButton->onClick.Invoke();
    for (const LogEntryElement* row : rig.RowsSaying("bad")) EXPECT_TRUE(Shown(row));
    // The late row was recorded by the filter although hidden, so switching the filter on reveals
    // it with the others.
    EXPECT_TRUE(Shown(rig.RowsSaying("late")[0]));
    EXPECT_FLOAT_EQ(FilterAlpha(rig.log->toggleErrorButton), 1.0f);
}

TEST_F(DebugLogPageTest, OnlyShownRowsAlternateTheirBackgrounds) {
    DebugPagesRig rig = OpenLogPage();
    rig.log->AddLogEntry("first", "", Smeltry::LogType::Log);
    rig.log->AddLogEntry("broken", "", Smeltry::LogType::Error);
    rig.log->AddLogEntry("second", "", Smeltry::LogType::Log);
    // Hides the middle row and recolours in the same click. Among the shown rows "first" is index
    // 0 and "second" index 1, hence white and grey; if "broken" still counted, "second" would be
    // index 2 and white.
    rig.log->toggleErrorButton->onClick.Invoke();
    EXPECT_EQ(rig.RowsSaying("first")[0]->Background()->color(), Smeltry::Color::white());
    EXPECT_EQ(rig.RowsSaying("second")[0]->Background()->color(),
              (Smeltry::Color{0.95f, 0.95f, 0.95f, 1.0f}));
}

// A burst of messages used to re-colour every shown row once per message; the page now colours
// them once, in its frame.
TEST_F(DebugLogPageTest, RowsAddedInOneFrameAreColouredTogetherInThePagesFrame) {
    DebugPagesRig rig = OpenLogPage();
    for (const char* text : {"one", "two", "three"}) rig.log->AddLogEntry(text, "", Smeltry::LogType::Log);
    const Smeltry::Color grey{0.95f, 0.95f, 0.95f, 1.0f};
    // Adding a row only marks the colours stale, so "two", which is due to be grey, has not
    // changed yet.
    EXPECT_EQ(rig.RowsSaying("two")[0]->Background()->color(), Smeltry::Color::white()) << "not yet coloured";
    RunFrames(1);
    EXPECT_EQ(rig.RowsSaying("one")[0]->Background()->color(), Smeltry::Color::white());
    // The rows have indexes 0, 1 and 2, so only the middle one gets the odd colour.
    EXPECT_EQ(rig.RowsSaying("two")[0]->Background()->color(), grey);
    EXPECT_EQ(rig.RowsSaying("three")[0]->Background()->color(), Smeltry::Color::white());
}

TEST_F(DebugLogPageTest, TheScrollViewHidesWhenNoRowShowsAndAfterClear) {
    DebugPagesRig rig = OpenLogPage();
    rig.log->AddLogEntry("info", "", Smeltry::LogType::Log);
    EXPECT_TRUE(ScrollViewShown(rig));
    // The info row is the only one, so hiding it leaves no shown row and the view goes with it.
    rig.log->toggleInfoButton->onClick.Invoke();
    EXPECT_FALSE(ScrollViewShown(rig)) << "every row hidden";
    rig.log->toggleInfoButton->onClick.Invoke();
    EXPECT_TRUE(ScrollViewShown(rig));

    rig.log->clearButton->onClick.Invoke();
    EXPECT_FALSE(ScrollViewShown(rig));
    EXPECT_TRUE(rig.log->AllLogs().empty());
    // The page forgets its rows at once, but the destroyed objects stay in the container until a
    // frame has passed, so the children are counted after one.
    RunFrames(1);
    EXPECT_EQ(rig.log->container->GetTransform()->ChildCount(), 1) << "only the row template stays";
}

TEST_F(DebugLogPageTest, ARowOpensItsStackTraceAndTheBackButtonReturnsToTheList) {
    DebugPagesRig rig = OpenLogPage();
    rig.log->AddLogEntry("The horde broke through", "Horde.Advance()\nWave.Start()", Smeltry::LogType::Error);
    // Invoked without a frame in between: the row's listener is attached as soon as AddLogEntry
    // returns.
    rig.RowsSaying("The horde broke through")[0]->ButtonComponent()->onClick.Invoke();
    EXPECT_TRUE(rig.log->stackTraceContainer->ActiveSelf());
    EXPECT_FALSE(ScrollViewShown(rig));
    EXPECT_EQ(rig.log->stackTraceLogText->text(), "The horde broke through");
    EXPECT_EQ(rig.log->stackTraceText->text(), "Horde.Advance()\nWave.Start()");

    rig.log->stackTraceBackButton->onClick.Invoke();
    EXPECT_FALSE(rig.log->stackTraceContainer->ActiveSelf());
    EXPECT_TRUE(ScrollViewShown(rig));
}

// A page that is never opened keeps only the newest messages, waiting and shown, instead of every
// message of the run.
TEST_F(DebugLogPageTest, ThePageKeepsOnlyItsSetNumberOfNewestMessages) {
    DebugPagesRig rig = DebugPagesRig::Make();
    // Set before any message arrives, because the queue is cut against the limit on each
    // HandleLog.
    rig.log->maxLogs = 3;
    RunFrames(1);
    for (int i = 0; i < 5; ++i) rig.log->HandleLog("message " + std::to_string(i), "", Smeltry::LogType::Log);
    ASSERT_EQ(rig.log->PendingLogs().size(), 3u);
    // Of messages 0 to 4 the limit of 3 drops 0 and 1, which leaves 2 at the front.
    EXPECT_EQ(rig.log->PendingLogs().front().LogMessage, "message 2");

    rig.menu.menu->Show();
    rig.log->TabButton()->onClick.Invoke();
    // Still queued, as no frame has run since the page opened: it pushes out message 2, and 3, 4
    // and 5 become rows in the next frame.
    rig.log->HandleLog("message 5", "", Smeltry::LogType::Warning);
    RunFrames(1);
    std::vector<std::string> texts;
    for (const auto& row : rig.log->AllLogs()) texts.push_back(row->TextComponent()->text());
    EXPECT_EQ(texts, (std::vector<std::string>{"message 3", "message 4", "message 5"}));
    RunFrames(1);
    EXPECT_EQ(rig.log->container->GetTransform()->ChildCount(), 4) << "three rows and the template";
    // Messages 3 and 4 are of type Log, while 5 went to the warnings filter.
    EXPECT_EQ(rig.log->FilterOf(Smeltry::LogType::Log)->Logs().size(), 2u);
}

TEST_F(DebugLogPageTest, TheEmailBodyFramesTheMessageAndTheStackTrace) {
    // The body is compared whole, blank line and final newline included, so a change to the
    // separator or the spacing shows up here. The method is static and needs no rig.
    EXPECT_EQ(
        DebugLogPage::GenerateEmailBody("Gun jammed", "Gun.Fire()"),
        "----------------------------------\nGun jammed\n\n----------------------------------\nGun.Fire()\n");
}

}  // namespace
}  // namespace VORN::DebugMenu
