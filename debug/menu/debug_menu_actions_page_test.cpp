/*
 * Exercises the actions page through a menu rig: buttons are added by path on the page, then rows
 * are read and clicked as displayed. The cases cover path splitting, adding, refusals, pruning,
 * rows that no longer match the tree, and the order of action and hiding. The last test leaves the
 * page out and works on bare nodes.
 */
#include "debug/menu/debug_menu_actions_page.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "debug/menu/debug_menu_test_support.h"
#include "engine/object/exceptions.h"
#include "engine/testing/engine_fixture.h"

namespace VORN::DebugMenu {
namespace {

using Testing::DebugMenuRig;
using Strings = std::vector<std::string>;

// Each test gets a new rig and so an empty tree; the expected row lists and child counts rely on
// that.
class DebugMenuActionsPageTest : public Smeltry::Testing::EngineFixture {
  protected:
    void SetUp() override {
        // The engine fixture is set up first because the rig's objects are created inside it.
        EngineFixture::SetUp();
        rig = DebugMenuRig::Make();
    }

    DebugMenuActionsPage& Page() const { return *rig.actions; }
    static void Nothing() {}

    DebugMenuRig rig;
};

TEST_F(DebugMenuActionsPageTest, APathSplitsAtBothSlashesDroppingEmptyPartsAndKeepingBlanks) {
    struct Case {
        const char* path;
        Strings parts;
    };
    // Blanks belong to the name: "A / B" yields "A " and " B", so it is a different path from
    // "A/B". The empty string and a run of separators both yield no parts.
    const Case cases[] = {
        {"A/B/C", {"A", "B", "C"}},
        {"A\\B", {"A", "B"}},
        {"A//B/", {"A", "B"}},
        {"A / B", {"A ", " B"}},
        {"//\\", {}},
        {"", {}},
        {"\\Lead/Trail\\", {"Lead", "Trail"}},
        {"One", {"One"}},
    };
    for (const Case& c : cases) EXPECT_EQ(DebugMenuActionsPage::GetParts(c.path), c.parts) << c.path;
}

TEST_F(DebugMenuActionsPageTest, AddingCreatesTheMissingFoldersAndListsRowsInTheirOrder) {
    // This call creates A and B on the way to C; the next one reuses A.
    Page().AddButton("A/B/C", Nothing);
    Page().AddButton("A/D", Nothing);
    Page().AddButton("E", Nothing);
    EXPECT_TRUE(Page().ButtonPathExists("A\\B"));
    EXPECT_TRUE(Page().ButtonPathExists("A/B/C"));
    // C exists, but only under B: a lookup starts at the root and does not search deeper levels.
    EXPECT_FALSE(Page().ButtonPathExists("A/C"));
    EXPECT_TRUE(Page().ButtonPathExists("///"));

    rig.menu->Show();
    // The root has no parent, so its page has no Back row. A comes first because the first call
    // created it.
    EXPECT_EQ(rig.Rows(), (Strings{"A \u25B6", "E"}));
    ASSERT_TRUE(rig.Click("A \u25B6"));
    EXPECT_EQ(rig.Rows(), (Strings{"\u2190 Back", "B \u25B6", "D"}));
    ASSERT_TRUE(rig.Click("B \u25B6"));
    EXPECT_EQ(rig.Rows(), (Strings{"\u2190 Back", "C"}));
    ASSERT_TRUE(rig.Click("\u2190 Back"));
    // Back goes up a single level, from B to A, and not to the root.
    EXPECT_EQ(rig.Rows(), (Strings{"\u2190 Back", "B \u25B6", "D"}));
}

TEST_F(DebugMenuActionsPageTest, AddingARefusedPathFailsWithItsMessageAndChangesNothing) {
    Page().AddButton("A/B", Nothing);
    struct Case {
        const char* path;
        const char* message;
    };
    // The same button with the other slash, an existing folder, the root, and the same button with
    // surplus slashes. The message repeats the path as it was passed, not as it was split.
    const Case cases[] = {
        {"A\\B", "Cannot add button at A\\B. A button/folder already exists!"},
        {"A", "Cannot add button at A. A button/folder already exists!"},
        {"//", "Cannot add button at //. A button/folder already exists!"},
        {"A//B/", "Cannot add button at A//B/. A button/folder already exists!"},
    };
    for (const Case& c : cases) {
        try {
            Page().AddButton(c.path, Nothing);
            ADD_FAILURE() << "accepted " << c.path;
        } catch (const Smeltry::InvalidOperationException& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
    // The root still holds just A, and A just B.
    EXPECT_EQ(Page().RootNode()->ChildCount(), 1);
    EXPECT_EQ(Page().RootNode()->GetChild("A")->ChildCount(), 1);
}

TEST_F(DebugMenuActionsPageTest, NullPathsAndActionsAreRefusedNamingTheArgument) {
    struct Case {
        const char* path;
        bool withAction;
        const char* param;
    };
    // The API has no real nulls here: an empty string and an empty std::function take their place.
    // The second case has a valid path, so it gets as far as the action check.
    for (const Case& c : {Case{"", true, "path"}, Case{"A", false, "action"}}) {
        try {
            Page().AddButton(c.path, c.withAction ? std::function<void()>(Nothing) : std::function<void()>());
            ADD_FAILURE() << "accepted";
        } catch (const Smeltry::ArgumentNullException& e) {
            EXPECT_EQ(e.ParamName(), c.param);
        }
    }
    EXPECT_THROW(Page().RemoveButton(""), Smeltry::ArgumentNullException);
    // The refused "A" left no node behind.
    EXPECT_EQ(Page().RootNode()->ChildCount(), 0);
}

TEST_F(DebugMenuActionsPageTest, RemovingPrunesFoldersLeftEmptyFromTheLeafUp) {
    Page().AddButton("A/B", Nothing);
    Page().AddButton("A/C", Nothing);
    Page().AddButton("X/Y/Z", Nothing);
    Page().AddButton("X/W", Nothing);

    // A keeps C, so only B goes. Once C is removed too, A is empty and disappears with it.
    Page().RemoveButton("A/B");
    EXPECT_TRUE(Page().ButtonPathExists("A/C"));
    EXPECT_FALSE(Page().ButtonPathExists("A/B"));
    Page().RemoveButton("A/C");
    EXPECT_FALSE(Page().ButtonPathExists("A"));

    // Y goes with Z, X stays for W.
    Page().RemoveButton("X/Y/Z");
    EXPECT_FALSE(Page().ButtonPathExists("X/Y"));
    EXPECT_TRUE(Page().ButtonPathExists("X/W"));

    // A folder with children and a path of separators remove nothing.
    Page().RemoveButton("X");
    EXPECT_TRUE(Page().ButtonPathExists("X/W"));
    Page().RemoveButton("/");
    EXPECT_TRUE(Page().ButtonPathExists("X/W"));

    try {
        Page().RemoveButton("Never/Added");
        ADD_FAILURE() << "removed a path never added";
    } catch (const Smeltry::InvalidOperationException& e) {
        // The lookup fails at the first part, "Never", but the message names the full path.
        EXPECT_STREQ(e.what(), "Cannot remove the button Never/Added. It does not exist.");
    }
}

TEST_F(DebugMenuActionsPageTest, TheDisplayChangesOnlyWhenAFolderIsDisplayedAgain) {
    Page().AddButton("A", Nothing);
    rig.menu->Show();
    Page().AddButton("B", Nothing);
    // B is in the tree already, but the rows were built when the menu was shown.
    EXPECT_EQ(rig.Rows(), (Strings{"A"}));
    int runs = 0;
    Page().RemoveButton("A");
    // The new A is a different node under the same name. The displayed row holds a weak handle to
    // the old one, so clicking it must not reach this action.
    Page().AddButton("A", [&runs] { ++runs; });
    // The row on show belongs to the removed button: it does nothing.
    ASSERT_TRUE(rig.Click("A"));
    EXPECT_EQ(runs, 0);
    rig.menu->Hide();
    rig.menu->Show();
    // Showing again rebuilds the rows. A now follows B because it was added again after it.
    EXPECT_EQ(rig.Rows(), (Strings{"B", "A"}));
}

TEST_F(DebugMenuActionsPageTest, AHideOnClickButtonRunsItsActionThenClosesTheMenuAndTheNextShowIsAtTheRoot) {
    Strings seen;
    const auto heard = rig.menu->OnHide().Add([&seen] { seen.push_back("hidden"); });
    // Records whether the menu was still open while the action ran, which is how the test tells
    // that the action comes before the hiding.
    Page().AddButton("Folder/Hides",
                     [&] { seen.push_back(rig.menu->IsShown() ? "ran open" : "ran closed"); });
    Page().AddButton(
        "Folder/Stays", [&] { seen.push_back("stays"); }, false);
    rig.menu->Show();
    ASSERT_TRUE(rig.Click("Folder \u25B6"));
    ASSERT_TRUE(rig.Click("Stays"));
    EXPECT_TRUE(rig.menu->IsShown());
    ASSERT_TRUE(rig.Click("Hides"));
    EXPECT_FALSE(rig.menu->IsShown());
    // "Stays" adds no "hidden" entry: the one hide event comes from the second button, after its
    // action.
    EXPECT_EQ(seen, (Strings{"stays", "ran open", "hidden"}));
    rig.menu->Show();
    // The menu was closed inside Folder, yet it opens at the root again.
    EXPECT_EQ(rig.Rows(), (Strings{"Folder \u25B6"}));
}

TEST_F(DebugMenuActionsPageTest, ANodeRefusesASecondChildOfOneNameAndTheRemovalOfAMissingOne) {
    // These refusals are tested on the node itself because the page checks the path first and
    // throws its own message. The root can be a plain local: nothing here asks it for a weak
    // handle.
    DebugMenuItemNode root;
    root.AddFolder("A");
    try {
        root.AddButton("A", Nothing);
        ADD_FAILURE() << "added A twice";
    } catch (const Smeltry::InvalidOperationException& e) {
        EXPECT_STREQ(e.what(), "Cannot add with the name \"A\", it already exists");
    }
    try {
        root.RemoveChild("B");
        ADD_FAILURE() << "removed B";
    } catch (const Smeltry::InvalidOperationException& e) {
        EXPECT_STREQ(e.what(), "Cannot remove child B, it does not exist");
    }
}

}  // namespace
}  // namespace VORN::DebugMenu
