/*
 * Tests the menu as a whole: tab order, switching pages, page lookup, the show and hide events,
 * and the rule of one instance. The rig takes the pages' button texts, and RunFrames(1) lets the
 * menu's Start make the tabs and find the summoners, so tests that need neither leave it out.
 * Clicks and summons are simulated by invoking the events directly.
 */
#include "debug/menu/debug_menu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "debug/menu/debug_menu_test_support.h"
#include "debug/menu/default_debug_menu_summoner.h"
#include "engine/object/exceptions.h"
#include "engine/testing/engine_fixture.h"

namespace VORN::DebugMenu {
namespace {

using Testing::DebugMenuRig;

// Being a Cogwork lets it be attached to the menu's object, and the interface is what Start
// searches for there. It keeps no count itself; the test counts OnShow.
class CountingSummoner : public Smeltry::Cogwork, public IDebugMenuSummoner {
    SMELTRY_TYPE(CountingSummoner, Smeltry::Cogwork)
  public:
    static void Describe(Smeltry::TypeBuilder<CountingSummoner>&) {}
    Smeltry::Event<>& OnSummonRequested() override { return summoned; }
    Smeltry::Event<> summoned;
};

std::vector<std::string> TabLabels(const DebugMenuRig& rig) {
    std::vector<std::string> labels;
    for (Smeltry::Button* tab : rig.Tabs()) labels.push_back(Testing::LabelOf(*tab->GetTrellin()));
    return labels;
}

class DebugMenuTest : public Smeltry::Testing::EngineFixture {
  protected:
    // The exception from a second menu's Awake does not reach the test that creates it, so
    // refusals are counted by their message in the log.
    int Refusals() const {
        int refusals = 0;
        for (const auto& entry : log.Entries()) {
            refusals += entry.message.find(DebugMenu::kSecondInstanceMessage) != std::string::npos ? 1 : 0;
        }
        return refusals;
    }
};

TEST_F(DebugMenuTest, TabsAreMadeInReversePageOrderForPagesWithButtonText) {
    const DebugMenuRig rig = DebugMenuRig::Make({"A", "", "B", "C"});
    RunFrames(1);
    // Each new tab is moved to the front: A, then B A, then C B A. The page with empty text adds
    // none.
    EXPECT_EQ(TabLabels(rig), (std::vector<std::string>{"C", "B", "A"}));
    EXPECT_FALSE(rig.tabTemplate->GetTrellin()->ActiveSelf());
    // Index 1 is the page without button text.
    EXPECT_FALSE(rig.menu->pages[1]->TabButton());
    for (Smeltry::Button* tab : rig.Tabs()) EXPECT_TRUE(tab->interactable());
}

TEST_F(DebugMenuTest, OpeningATabShowsOnlyItsPageAndClosingItFreesEveryTab) {
    const DebugMenuRig rig = DebugMenuRig::Make({"A", "B", "C"});
    RunFrames(1);
    rig.menu->Show();
    AbstractDebugMenuTabPage* b = rig.menu->pages[1].Get();
    b->TabButton()->onClick.Invoke();
    // One rule for all three pages: only b is active, and only b's tab is disabled.
    for (const auto& page : rig.menu->pages) {
        EXPECT_EQ(page->GetTrellin()->ActiveSelf(), page.Get() == b) << page->ButtonText();
        EXPECT_EQ(page->TabButton()->interactable(), page.Get() != b) << page->ButtonText();
    }
    b->BackButton()->onClick.Invoke();
    for (const auto& page : rig.menu->pages) {
        EXPECT_FALSE(page->GetTrellin()->ActiveSelf()) << page->ButtonText();
        EXPECT_TRUE(page->TabButton()->interactable()) << page->ButtonText();
    }
}

TEST_F(DebugMenuTest, GetPageFindsTheFirstPageOfAKindOrNothing) {
    // No frame is run, because GetPage reads the page list and needs no tabs.
    const DebugMenuRig plainOnly = DebugMenuRig::Make({"A"});
    EXPECT_EQ(plainOnly.menu->GetPage<Testing::PlainTabPage>(), plainOnly.menu->pages[0].Get());
    EXPECT_EQ(plainOnly.menu->GetPage<Testing::OtherTabPage>(), nullptr);
}

TEST_F(DebugMenuTest, ShowAndHideIgnoreTheStateAndASummonerOnTheMenusObjectShowsIt) {
    const DebugMenuRig rig = DebugMenuRig::Make();
    // Added before the first frame, so that Start finds it without a call to AddSummoner.
    auto* summoner = rig.menu->GetTrellin()->AddComponent<CountingSummoner>();
    RunFrames(1);
    int shows = 0;
    int hides = 0;
    const auto onShow = rig.menu->OnShow().Add([&shows] { ++shows; });
    const auto onHide = rig.menu->OnHide().Add([&hides] { ++hides; });
    EXPECT_FALSE(rig.menu->IsShown());
    summoner->summoned.Invoke();
    summoner->summoned.Invoke();
    EXPECT_TRUE(rig.menu->IsShown());
    // The second summons met an open menu and still raised the event.
    EXPECT_EQ(shows, 2);
    rig.menu->Hide();
    rig.menu->Hide();
    EXPECT_EQ(hides, 2);
    rig.menu->RemoveSummoner(summoner);
    // The menu is hidden at this point, so staying hidden shows that the summoner was
    // disconnected.
    summoner->summoned.Invoke();
    EXPECT_FALSE(rig.menu->IsShown());
    try {
        rig.menu->AddSummoner(nullptr);
        ADD_FAILURE() << "took a null summoner";
    } catch (const Smeltry::ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), "summoner");
    }
    EXPECT_THROW(rig.menu->RemoveSummoner(nullptr), Smeltry::ArgumentNullException);
}

TEST_F(DebugMenuTest, TheInstanceIsTheFirstLiveMenuAndADestroyedOneLeavesRoomForANewOne) {
    try {
        (void)DebugMenu::Instance();
        ADD_FAILURE() << "an instance before any menu";
    } catch (const Smeltry::InvalidOperationException& e) {
        EXPECT_STREQ(e.what(), "Instance is null (it must be initialized first)");
    }
    const DebugMenuRig first = DebugMenuRig::Make();
    EXPECT_EQ(&DebugMenu::Instance(), first.menu);
    // Its Awake is refused, but the object exists; the slot stays with the first menu.
    const DebugMenuRig second = DebugMenuRig::Make();
    EXPECT_EQ(Refusals(), 1);
    EXPECT_EQ(&DebugMenu::Instance(), first.menu);

    Smeltry::Object::DestroyImmediate(first.menu->GetTrellin());
    // The refused menu is destroyed as well, so no live menu is left before the third is made.
    Smeltry::Object::DestroyImmediate(second.menu->GetTrellin());
    EXPECT_FALSE(DebugMenu::HasInstance());
    EXPECT_THROW((void)DebugMenu::Instance(), Smeltry::InvalidOperationException);
    const DebugMenuRig third = DebugMenuRig::Make();
    EXPECT_EQ(&DebugMenu::Instance(), third.menu);
    // Still 1 from the second menu: the third found the slot free and was accepted.
    EXPECT_EQ(Refusals(), 1);
}

}  // namespace
}  // namespace VORN::DebugMenu
