/*
 * Drives a foldered menu through showing, opening a deeper page, going back and hiding, and checks
 * the order of page animations, the history, the title, the sounds and the player's node. Pages
 * are doubles that write each show or hide request into one shared journal. The menu has no canvas
 * here, so page shows and navigation are what take time, and tests run session frames to let them
 * settle or to stop halfway.
 */
#include "hub/ui/abstract_foldered_hub_menu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/config/wise_ids.h"
#include "engine/async/waits.h"
#include "engine/ui/text.h"
#include "foundation/game_utils/localization_utils.h"
#include "hub/ui/abstract_ui_folder.h"
#include "hub/ui/hub_menu_actions.h"
#include "mission/navigation/navigation_test_support.h"

namespace Grimhollow::Hub::UI {
namespace {

using Gameplay::NavNodes::NavNode;
using Strings = std::vector<std::string>;

const char* Named(UiAnimationType type) {
    switch (type) {
        case UiAnimationType::Fast:
            return "Fast";
        case UiAnimationType::Forward:
            return "Forward";
        case UiAnimationType::Backward:
            return "Backward";
    }
    // Reached only by a value outside the enumerators; the switch returns for the three it names.
    return "?";
}

// A page whose show takes `showFrames` frames; it writes what it was asked into the journal.
class JournalFolder : public AbstractUiFolder {
    SMELTRY_TYPE(JournalFolder, AbstractUiFolder)

  public:
    static void Describe(Smeltry::TypeBuilder<JournalFolder>&) {}

    Smeltry::Task<> ShowAsync(UiAnimationType type) override {
        // Written before the wait, so the journal records when a show was asked for, not when it
        // finished.
        journal->push_back("show " + GetTrellin()->Name() + " " + Named(type));
        co_await Smeltry::DelayFrames(showFrames);
    }
    Smeltry::Task<> HideAsync(UiAnimationType type) override {
        journal->push_back("hide " + GetTrellin()->Name() + " " + Named(type));
        co_return;
    }

    // Must be set before the first show or hide, which dereference it; MakeFolder points it at the
    // fixture's `pages`.
    Strings* journal = nullptr;
    // More than one frame, so that a test can run a single frame and find the menu in the middle
    // of a page change.
    int showFrames = 2;
};

// Adds no behaviour, so what the tests see is the base class's own.
class PlainFolderedMenu : public AbstractFolderedHubMenu {
    SMELTRY_TYPE(PlainFolderedMenu, AbstractFolderedHubMenu)

  public:
    static void Describe(Smeltry::TypeBuilder<PlainFolderedMenu>&) {}
};

// A menu at the node "Menu", one node on from its root node "Root", with a first page and a deeper
// one, in a mission-kind session (the movement service is all the menu needs of it).
class AbstractFolderedHubMenuTest : public Gameplay::Testing::NavigationFixture {
  protected:
    void SetUp() override {
        NavigationFixture::SetUp();
        Smeltry::TypeRegistry::Instance().Register<PlainFolderedMenu>();
        pages.clear();
        menuNode = MakeNode("Menu", {0.0f, 0.0f, 4.0f});
        root = MakeNode("Root", {0.0f, 0.0f, 0.0f}, {menuNode});
        Smeltry::Trellin* object = Smeltry::Trellin::Create("FolderedMenu");
        // Kept inactive while its references are filled in, so that the menu is fully wired when
        // it becomes active.
        object->SetActive(false);
        menu = object->AddComponent<PlainFolderedMenu>();
        menu->folderTitle =
            Smeltry::Trellin::Create("Title", object->GetTransform())->AddComponent<Smeltry::Text>();
        first = MakeFolder("First", "Personal Best");
        league = MakeFolder("League", "Next Rank");
        menu->rootFolder = first;
        menu->rootNode = root;
        // Two different sounds, so a test can tell going back a page from leaving the menu.
        menu->backButtonAkEvent = WiseIds::EVENTS::PLAY_SFX_UI_REJECT;
        menu->closeSound = WiseIds::EVENTS::PLAY_SFX_UI_CONFIRM;
        object->SetActive(true);
        StartSession();
        // Puts the player at the menu's node, so that arriving at "Root" later can only come from
        // the menu's own navigation request.
        Move(menuNode, Gameplay::MoveMode::Instant);
        RunSessionFrames(1);
    }

    JournalFolder* MakeFolder(const std::string& name, const std::string& folderName) {
        auto* folder = Smeltry::Trellin::Create(name)->AddComponent<JournalFolder>();
        folder->folderName = folderName;
        folder->journal = &pages;
        return folder;
    }
    std::string Title() const { return menu->folderTitle->text(); }
    // Unwraps the references to plain pointers, which compare directly with the expected pages.
    std::vector<AbstractUiFolder*> History() const {
        std::vector<AbstractUiFolder*> folders;
        for (const auto& folder : menu->FolderHistory()) folders.push_back(folder.Get());
        return folders;
    }
    // Shows the menu and opens the deeper page, both settled.
    void OpenLeague() {
        // Three frames cover a page's two-frame show. The journal and the audio record are cleared
        // at the end, so a test sees only what it causes itself.
        menu->Show();
        RunSessionFrames(3);
        menu->HandleOpenFolderRequested(league);
        RunSessionFrames(3);
        pages.clear();
        Smeltry::AudioEngine::ClearRecord();
    }

    Strings pages;
    NavNode* root = nullptr;
    NavNode* menuNode = nullptr;
    PlainFolderedMenu* menu = nullptr;
    JournalFolder* first = nullptr;
    JournalFolder* league = nullptr;
};

TEST_F(AbstractFolderedHubMenuTest, BackGoesUpOnePageWithItsSoundThenLeavesForTheRootNode) {
    OpenLeague();
    ASSERT_EQ(History(), (std::vector<AbstractUiFolder*>{first, league}));
    EXPECT_EQ(Title(), Utils::LocalizationUtils::GetTranslation("Menus/Next Rank"));

    menu->HandleBackRequested();
    RunSessionFrames(3);
    // The hide is started without being awaited and the show follows at once, so both entries come
    // from the same step, the hide first.
    EXPECT_EQ(pages, (Strings{"hide League Backward", "show First Backward"})) << "together";
    EXPECT_EQ(History(), std::vector<AbstractUiFolder*>{first});
    EXPECT_EQ(menu->CurrentFolder(), first);
    EXPECT_EQ(Title(), Utils::LocalizationUtils::GetTranslation("Menus/Personal Best"));
    EXPECT_EQ(PostedOn(menu->GetTrellin()), std::vector<std::uint32_t>{WiseIds::EVENTS::PLAY_SFX_UI_REJECT});

    Smeltry::AudioEngine::ClearRecord();
    // The history is down to one page, so this back takes the other branch: the close sound, then
    // the teleport to the root node.
    menu->HandleBackRequested();
    RunSessionFrames(10);
    EXPECT_EQ(PostedOn(menu->GetTrellin()), std::vector<std::uint32_t>{WiseIds::EVENTS::PLAY_SFX_UI_CONFIRM});
    EXPECT_EQ(movement->CurrentNode(), root);
    EXPECT_FALSE(menu->IsBusy());
}

TEST_F(AbstractFolderedHubMenuTest, RequestsDuringAPageChangeAreDroppedNotQueued) {
    OpenLeague();
    menu->HandleBackRequested();
    // One frame into First's two-frame show, so the change is still running.
    RunSessionFrames(1);
    ASSERT_TRUE(menu->IsBusy());
    menu->HandleBackRequested();
    menu->HandleOpenFolderRequested(league);
    RunSessionFrames(10);
    // Ten frames would be enough for queued requests to show themselves: a queued back would have
    // moved the player to "Root", and a queued open would have added League's show to the journal.
    EXPECT_EQ(pages, (Strings{"hide League Backward", "show First Backward"}));
    EXPECT_EQ(History(), std::vector<AbstractUiFolder*>{first});
    EXPECT_EQ(movement->CurrentNode(), menuNode) << "the second back never ran";
}

TEST_F(AbstractFolderedHubMenuTest, ShowingTwiceStacksTheFirstPageSoOneBackReopensIt) {
    menu->Show();
    RunSessionFrames(3);
    menu->Show();
    RunSessionFrames(3);
    ASSERT_EQ(History(), (std::vector<AbstractUiFolder*>{first, first}));
    pages.clear();
    // With two entries the history is longer than one, so back pops the copy and reopens First
    // over itself instead of leaving. A further back would be needed to reach the root node.
    menu->HandleBackRequested();
    RunSessionFrames(10);
    EXPECT_EQ(pages, (Strings{"hide First Backward", "show First Backward"}));
    EXPECT_EQ(movement->CurrentNode(), menuNode) << "still at the menu";
}

TEST_F(AbstractFolderedHubMenuTest, HideClosesEveryOpenPageFromTheTopAndEndsNotBusyWhenShownOrNot) {
    // With an empty history and no current page yet, the hide has nothing to close and just clears
    // the busy flag.
    menu->Hide();
    RunSessionFrames(1);
    EXPECT_FALSE(menu->IsBusy()) << "never shown";
    EXPECT_EQ(pages, Strings{});

    OpenLeague();
    menu->Hide();
    RunSessionFrames(1);
    EXPECT_EQ(pages, (Strings{"hide League Fast", "hide First Fast"}));
    EXPECT_TRUE(menu->FolderHistory().empty());
    // The last page hidden stays current although the history is empty, which is why the second
    // hide below finds First again.
    EXPECT_EQ(menu->CurrentFolder(), first);
    EXPECT_FALSE(menu->IsBusy());

    pages.clear();
    menu->Hide();
    RunSessionFrames(1);
    EXPECT_EQ(pages, Strings{"hide First Fast"}) << "hidden twice: the remembered page once more";
    EXPECT_FALSE(menu->IsBusy());
}

TEST_F(AbstractFolderedHubMenuTest, APageWithoutANameKeepsTheTitleAndOpenFolderRestoresTheBusyFlag) {
    // Guards the title checks below: if both names gave the same text, a wrong title would go
    // unnoticed.
    ASSERT_NE(Utils::LocalizationUtils::GetTranslation("Menus/Personal Best"),
              Utils::LocalizationUtils::GetTranslation("Menus/Next Rank"));
    OpenLeague();
    // An empty name makes ChangeMenuTitle return early, so League's title must survive both the
    // page change and the refresh.
    JournalFolder* unnamed = MakeFolder("Unnamed", "");
    menu->HandleOpenFolderRequested(unnamed);
    RunSessionFrames(3);
    EXPECT_EQ(menu->CurrentFolder(), unnamed);
    EXPECT_EQ(Title(), Utils::LocalizationUtils::GetTranslation("Menus/Next Rank"));
    EXPECT_FALSE(menu->IsBusy()) << "the request came while free";
    menu->RefreshTranslation();
    EXPECT_EQ(Title(), Utils::LocalizationUtils::GetTranslation("Menus/Next Rank"));
}

TEST_F(AbstractFolderedHubMenuTest, TheActivationActionTellsTheMenuAndShowsItOnlyOnArrival) {
    // `activate` is left at its default here and set to false on the other action, so the pair
    // covers arriving and leaving.
    auto* arrive = Smeltry::Trellin::Create("Arrive")->AddComponent<HubMenuActivationAction>();
    arrive->hubMenu = menu;
    auto* leave = Smeltry::Trellin::Create("Leave")->AddComponent<HubMenuActivationAction>();
    leave->hubMenu = menu;
    leave->activate = false;
    Tarsk::Utils::AsyncActions::ActionContext context([] { return true; });
    arrive->Exec(context);
    RunSessionFrames(3);
    EXPECT_EQ(pages, Strings{"show First Forward"});
    // The journal still holds the one entry from arriving, so a show caused by leaving would
    // appear as a second.
    leave->Exec(context);
    EXPECT_EQ(pages, Strings{"show First Forward"}) << "leaving does not show";
}

}  // namespace
}  // namespace Grimhollow::Hub::UI
