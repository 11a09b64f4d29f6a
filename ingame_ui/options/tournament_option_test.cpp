/*
 * Exercises the event-code panel, its pin pad and the paging of the options sub-menu through the
 * same button events a player would cause. The tournament fixture builds a pad with three keys and
 * a real service, and Fetch feeds that service a config whose right code is 123. Tests then type,
 * confirm or refresh and read the tip, the visible objects and the stored options. The paging test
 * at the end uses a separate fixture without the service.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/remoteconfig/remote_config_service.h"
#include "engine/testing/remote_config_feed.h"
#include "engine/testing/temporary_directory.h"
#include "engine/ui/canvas_group.h"
#include "foundation/di/dependency_container.h"
#include "hub/tournament_service.h"
#include "hub/ui/canvas_animator.h"
#include "ingame_ui/options/options_sub_menu_canvas.h"
#include "ingame_ui/options/options_test_support.h"
#include "ingame_ui/options/pin_pad_entry.h"
#include "ingame_ui/options/tournament_option.h"

namespace Grimhollow::Gameplay::UI::PauseMenu::Options {
namespace {

using Hub::RemoteConfigRequestStatus;

class TournamentOptionTest : public Testing::OptionsFixture {
  protected:
    void SetUp() override {
        folder = std::make_unique<Smeltry::Testing::TemporaryDirectory>("grimhollow_tournament_option");
        OptionsFixture::SetUp();
        service = std::make_unique<Hub::TournamentService>();
        container = std::make_unique<Sockwell::DependencyContainer>();
        // The container gets a raw pointer, so the fixture keeps ownership and must keep the
        // service alive while the container is in use.
        container->Add(service.get());
        // The object stays inactive until its refs are wired, because Awake reads the buttons and
        // the pad once to subscribe to them.
        Smeltry::Trellin* object = MakeInactive("EventCode");
        Smeltry::Trellin* padObject = Smeltry::Trellin::Create("Pad", object->GetTransform());
        pad = padObject->AddComponent<PinPadEntry>();
        pad->textField = MakeText("Field", padObject);
        pad->clearButton = MakeButton("Clear", padObject);
        pad->confirmButton = MakeButton("Confirm", padObject);
        // Three keys are enough for the codes typed in these tests. Each key's elementValue is the
        // digit that Type looks for.
        for (const char* digit : {"1", "2", "3"}) {
            Smeltry::Trellin* keyObject = Smeltry::Trellin::Create(digit, padObject->GetTransform());
            auto* key = keyObject->AddComponent<PinPadButton>();
            key->elementValue = digit;
            key->button = keyObject->AddComponent<Smeltry::Button>();
            pad->pinPadEntryElements.emplace_back(key);
        }
        option = object->AddComponent<TournamentOption>();
        option->pinPad = pad;
        option->codeEntryToolTip = MakeText("Tip", object);
        option->tournamentDescriptionText = MakeText("Description", object);
        option->tournamentEnabledText = MakeText("Enabled", object);
        option->enableTournamentButton = MakeButton("Enable", object);
        option->disableTournamentButton = MakeButton("Disable", object);
        object->SetActive(true);
        // Injecting after activation works because Awake does not touch the service; the handlers
        // look it up when they run.
        container->InjectTo(option);
        RunFrames(1);
    }
    void TearDown() override {
        // Takes things down in the reverse order of SetUp: the container goes before the service
        // it points to, and the folder outlasts the base fixture's own teardown.
        container.reset();
        service.reset();
        OptionsFixture::TearDown();
        folder.reset();
    }
    static Smeltry::Text* MakeText(const std::string& name, Smeltry::Trellin* parent) {
        return Smeltry::Trellin::Create(name, parent->GetTransform())->AddComponent<Smeltry::Text>();
    }
    static Smeltry::Button* MakeButton(const std::string& name, Smeltry::Trellin* parent) {
        return Smeltry::Trellin::Create(name, parent->GetTransform())->AddComponent<Smeltry::Button>();
    }
    // Publishes a config for the Night Shift event, switched on or off as asked, and fetches it.
    // One frame is run so that the answer has arrived before the test goes on.
    void Fetch(bool activated) {
        Smeltry::Testing::UseRemoteConfig(folder->Path(), std::string(R"({"EventActivated": )") +
                                                              (activated ? "true" : "false") +
                                                              R"(, "EventName": "Night Shift",
            "EventDescription": "Fastest through the quarry", "EventCode": "123"})");
        Hub::TournamentService::FetchConfigs();
        RunFrames(1);
    }
    // Clicks the matching key for each character in turn instead of setting the pin directly, so
    // the keys' wiring is tested too. A character without a key is skipped.
    void Type(const std::string& digits) {
        for (char digit : digits) {
            for (const auto& key : pad->pinPadEntryElements) {
                if (key->elementValue == std::string(1, digit)) key->button->onClick.Invoke();
            }
        }
    }
    std::string Tip() const { return option->codeEntryToolTip->text(); }

    std::unique_ptr<Smeltry::Testing::TemporaryDirectory> folder;
    std::unique_ptr<Hub::TournamentService> service;
    std::unique_ptr<Sockwell::DependencyContainer> container;
    PinPadEntry* pad = nullptr;
    TournamentOption* option = nullptr;
};

// 312 is not in numeric order, so a pad that sorted its digits or followed the key order would
// fail.
TEST_F(TournamentOptionTest, KeysAppendInTheOrderPressedAndClearEmpties) {
    Type("312");
    EXPECT_EQ(pad->textField->text(), "312");
    pad->clearButton->onClick.Invoke();
    EXPECT_EQ(pad->CurrentPin(), "");
    // Starts at a value that differs from the expected empty pin, so the check below proves that
    // the event was raised and not just that nothing happened.
    std::string confirmed = "unset";
    Smeltry::Subscription heard = pad->OnConfirmPressed.Add([&](const std::string& pin) { confirmed = pin; });
    pad->confirmButton->onClick.Invoke();
    EXPECT_EQ(confirmed, "");
}

TEST_F(TournamentOptionTest, TheRightCodeOffersTheEventAndTakingPartShowsItsInformation) {
    Fetch(true);
    Type("123");
    pad->confirmButton->onClick.Invoke();
    EXPECT_EQ(Tip(), "CURRENT EVENT: Night Shift");
    // Confirming the right code switches taking part on by itself; the enable button has not been
    // clicked.
    EXPECT_TRUE(service->IsTournamentEnabled());
    EXPECT_EQ(option->tournamentEnabledText->text(), "ENABLED: True");
    EXPECT_FALSE(pad->GetTrellin()->ActiveSelf());
    EXPECT_TRUE(option->disableTournamentButton->GetTrellin()->ActiveSelf());
    EXPECT_EQ(Options().RemoteConfigTournamentCode(), "123");

    // Opting out brings the pad back and, since the stored code is still right, offers the enable
    // button.
    option->disableTournamentButton->onClick.Invoke();
    EXPECT_FALSE(service->IsTournamentEnabled());
    EXPECT_TRUE(option->enableTournamentButton->GetTrellin()->ActiveSelf());
    EXPECT_TRUE(pad->GetTrellin()->ActiveSelf());
}

TEST_F(TournamentOptionTest, TheCodePanelsFiveCasesShowTheirTexts) {
    struct Case {
        bool available;
        bool correct;
        // The state before the refresh, not the expected result; the refresh may switch it off.
        bool takingPart;
        const char* tip;
    };
    // Two of the texts each serve two cases. An available event with a wrong code reads as
    // finished if the player was taking part, but as an invalid code if not.
    const Case cases[] = {
        {true, true, false, "CURRENT EVENT: Night Shift"},
        {true, false, true, TournamentOption::TOURNAMENT_COMPLETE_TEXT},
        {true, false, false, TournamentOption::INVALID_CODE_TEXT},
        {false, true, false, TournamentOption::INVALID_CODE_TEXT},
        {false, false, false, TournamentOption::TOURNAMENT_COMPLETE_TEXT},
    };
    for (const Case& c : cases) {
        // Taking part with the right code, then the code or the event goes as the case says.
        Options().SetRemoteConfigTournamentCode("123");
        // Clears participation left over from the previous case, so the cases do not depend on
        // their order.
        Options().SetCurrentTournamentEnabled(false);
        Fetch(true);
        // Done while the code is still 123 and the event is on; the next line may then swap the
        // code for 999 to give a player who takes part without the right code.
        if (c.takingPart) service->TrySetTournamentEnabled(true);
        Options().SetRemoteConfigTournamentCode(c.correct ? "123" : "999");
        Fetch(true);
        // The event is switched off last, after the code is settled, as if it had ended between
        // two visits to the panel.
        if (!c.available) Fetch(false);
        option->RefreshPanel();
        EXPECT_EQ(Tip(), c.tip) << c.available << c.correct << c.takingPart;
        // Taking part must not outlast the event or the right code. In the second case it was on
        // before the refresh, so this shows that RefreshPanel switched it off.
        EXPECT_FALSE(service->IsTournamentEnabled() && !(c.available && c.correct));
    }
}

TEST_F(TournamentOptionTest, AFailedFetchReportsTheConnectionAndHidesThePad) {
    // Makes the fetch fail, so the service ends up in the Failed status without any config being
    // published.
    Smeltry::RemoteConfigService::SetFailure(true);
    Hub::TournamentService::FetchConfigs();
    RunFrames(1);
    // Confirms that the failure has arrived before the button is pressed, since the handler reads
    // the status at that moment.
    ASSERT_EQ(service->CurrentRequestStatus(), RemoteConfigRequestStatus::Failed);
    Type("1");
    pad->confirmButton->onClick.Invoke();
    EXPECT_EQ(Tip(), TournamentOption::NO_CONNECTION_TEXT);
    EXPECT_FALSE(pad->GetTrellin()->ActiveSelf());
    // The typed code is stored even though the request failed, so it is not lost with the
    // connection.
    EXPECT_EQ(Options().RemoteConfigTournamentCode(), "1");
}

// Needs neither the tournament service nor a config folder, so the common fixture is used
// unchanged.
class OptionsSubMenuCanvasTest : public Testing::OptionsFixture {};

TEST_F(OptionsSubMenuCanvasTest, PagesWrapBothWaysAndOneFoldHidesTheButtons) {
    // One page covers the hidden button, three pages cover the wrapping.
    for (int pageCount : {1, 3}) {
        Smeltry::Trellin* object = MakeInactive("SubMenu");
        auto* menu = object->AddComponent<OptionsSubMenuCanvas>();
        menu->nextPageButton =
            Smeltry::Trellin::Create("Next", object->GetTransform())->AddComponent<Smeltry::Button>();
        menu->previousPageButton =
            Smeltry::Trellin::Create("Previous", object->GetTransform())->AddComponent<Smeltry::Button>();
        for (int i = 0; i < pageCount; ++i) {
            Smeltry::Trellin* page = Smeltry::Trellin::Create("Page", object->GetTransform());
            auto* animator = page->AddComponent<Hub::UI::CanvasAnimator>();
            // Each page needs its own canvas group, so that fading one page leaves the others
            // alone.
            animator->canvasGroup = page->AddComponent<Smeltry::CanvasGroup>();
            menu->pages.emplace_back(animator);
        }
        object->SetActive(true);
        // With a single page there is nothing to turn to, so the paging steps below are skipped.
        if (pageCount == 1) {
            EXPECT_FALSE(menu->nextPageButton->GetTrellin()->ActiveSelf());
            continue;
        }
        // Going back from page 0 wraps to the last of three pages, index 2; going forward from 2
        // then wraps to 0.
        menu->previousPageButton->onClick.Invoke();
        // Gives the page change some frames to play out before the index is read and the next
        // click follows.
        RunFrames(8);
        EXPECT_EQ(menu->CurrentPage(), 2);
        menu->nextPageButton->onClick.Invoke();
        RunFrames(8);
        EXPECT_EQ(menu->CurrentPage(), 0);
    }
}

}  // namespace
}  // namespace Grimhollow::Gameplay::UI::PauseMenu::Options
