/*
 * Runs the platform start-up against the engine's test doubles and checks its log, flags, pages,
 * input calls and quit requests. The fixture installs a recording input facility and an owner
 * object; a test then arranges loaders, devices or online failures, starts InitAsync and steps
 * frames until a condition holds. Arrangements have to be made before the start, since much of the
 * sequence reads its settings on the way. Tests that loop over cases call Restart for each one,
 * which resets the platform state, so they install the input again and create a new owner.
 */
#include "core/platform/platform_utility.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include "core/platform/platform_test_support.h"
#include "core/rendering/rendering_settings.h"
#include "engine/app/application.h"
#include "engine/localization/localization_manager.h"
#include "engine/object/time.h"
#include "engine/online/online_service.h"
#include "engine/render/quality_settings.h"
#include "engine/vendor/vendor_runtime.h"
#include "engine/xr/xr_management.h"

namespace Grimhollow::Platform {
namespace {

using Core::Loading::WarningPage;
using Core::Loading::WarningPagesCollection;

// Wraps the void wait in a task with a value, because StartCapturing stores its result in an
// optional and there is no optional of void.
Smeltry::Task<bool> AwaitInitializedFlow() {
    co_await PlatformUtility::AwaitInitialized();
    co_return true;
}

// Non-owning pointers to the page components and their collection, so that a test can ask each
// page whether and how often it was shown.
struct Pages {
    WarningPage* steam = nullptr;
    WarningPage* vive = nullptr;
    WarningPage* generic = nullptr;
    WarningPage* connection = nullptr;
    WarningPage* focus = nullptr;
    WarningPagesCollection* collection = nullptr;
};

// Gives each test a recording input facility and an object to own the start-up flow.
class PlatformUtilityTest : public Testing::PlatformFixture {
  protected:
    // The base set-up has to run first: it resets PlatformUtility, which would throw away a
    // facility installed before it.
    void SetUp() override {
        PlatformFixture::SetUp();
        input = std::make_shared<Testing::RecordingPlatformInput>();
        PlatformUtility::SetInput(input);
        owner = Smeltry::Trellin::Create("CoreScene");
    }

    // Builds all five pages and a collection holding them. The arguments of SetPages are
    // positional and of one type, so a swapped pair would compile and show up only as the wrong
    // page in a test.
    static Pages MakePages() {
        Pages p;
        const auto page = [](const char* name) {
            return Smeltry::Trellin::Create(name)->AddComponent<WarningPage>();
        };
        p.steam = page("SteamOpenXRFailedPage");
        p.vive = page("ViveOpenXRFailedPage");
        p.generic = page("GenericXRFailedPage");
        p.connection = page("ControllerConnectionPage");
        p.focus = page("FocusWindowPage");
        p.collection = Smeltry::Trellin::Create("WarningPages")->AddComponent<WarningPagesCollection>();
        p.collection->SetPages(p.steam, p.vive, p.generic, p.connection, p.focus);
        return p;
    }

    // Starts the flow on the fixture's owner. Tests that restart the application use an object of
    // the new run instead, as this owner belongs to the old one.
    Smeltry::SharedTask<void> Init(WarningPagesCollection* pages) {
        return PlatformUtility::InitAsync(pages).Start(owner.Get());
    }

    // Gives the position of the first exact match, or the list's size when there is none, so a
    // result below the size means the line was found.
    static std::size_t IndexOf(const std::vector<std::string>& lines, const std::string& line) {
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (lines[i] == line) return i;
        }
        return lines.size();
    }

    std::shared_ptr<Testing::RecordingPlatformInput> input;
    Smeltry::Ref<Smeltry::Trellin> owner;
};

TEST_F(PlatformUtilityTest, RunsItsStepsInOrderAndFinishesInitialised) {
    Pages pages = MakePages();
    // The level and language start at values other than the expected ones, so the checks further
    // down prove that start-up changed them.
    Smeltry::QualitySettings::SetQualityLevel(0);
    Smeltry::LocalizationManager::SetCurrentLanguage("French");
    auto init = Init(pages.collection);
    ASSERT_TRUE(RunUntil([&] { return init.IsCompleted(); }, 200));
    EXPECT_FALSE(init.IsFaulted());

    const std::vector<std::string> ordered{
        "Beginning platform initialization...",
        "Detecting platform info...",
        "Platform info:IsOculusStorefront = True\r\nIsSteamStorefront = False\r\nIsViveStorefront = False\r\n"
        "IsOculusXr = True\r\nIsOpenXr = False\r\nIsOpenVr = False\r\n",
        "Initializing platform SDKs...",
        "Initializing Oculus Platform...",
        "Oculus Platform Initialized.",
        "Initializing VR Plugins...",
        "Initializing Oculus VR...",
        "Initializing XR with loader [Oculus Loader]...",
        "Initializing the XR loader",
        "Starting XR with loader [Oculus Loader]...",
        "XR systems have been started.",
        "Oculus VR Initialized",
        "Found 1 subsystems:",
        "oculus input : True",
        "[XrDeviceInfoService]: Device LeftHand identified as: OculusTouch",
    };
    const auto lines = log.Messages(Smeltry::LogType::Log);
    // Each line has to sit at or after the one before it. Other lines may come between, so added
    // logging does not break the test, but a missing or reordered line does.
    std::size_t previous = 0;
    for (const auto& line : ordered) {
        const std::size_t at = IndexOf(lines, line);
        ASSERT_LT(at, lines.size()) << "missing: " << line;
        EXPECT_GE(at, previous) << "out of order: " << line;
        previous = at;
    }
    EXPECT_TRUE(log.Contains("Oculus Readable Id = smeltry_player"));
    EXPECT_TRUE(log.Contains("Oculus User Id = 1001"));
    EXPECT_TRUE(log.Errors().empty());
    // Counts log entries of any type that mention the user's name or number. An entry with both
    // would count once, so the total of 2 matches one line for each id.
    int personal = 0;
    for (const auto& entry : log.Entries()) {
        const bool names = entry.message.find("smeltry_player") != std::string::npos ||
                           entry.message.find("1001") != std::string::npos;
        personal += names ? 1 : 0;
    }
    EXPECT_EQ(personal, 2) << "the user's ids appear in their two lines and nowhere else";

    EXPECT_TRUE(PlatformUtility::IsInitialized());
    EXPECT_TRUE(PlatformUtility::IsVr());
    EXPECT_TRUE(PlatformUtility::IsOculusQuest2());
    EXPECT_FALSE(PlatformUtility::IsOculusQuest1());
    EXPECT_EQ(PlatformUtility::OculusUserId(), 1001u);
    EXPECT_EQ(PlatformUtility::OculusReadableUserId(), "smeltry_player");
    // Index 1 is the level of the Quest 2 tier, which start-up chose over the 0 set above.
    EXPECT_EQ(Smeltry::QualitySettings::GetQualityLevel(), 1);
    EXPECT_EQ(Smeltry::LocalizationManager::CurrentLanguage(), "English");
    ASSERT_TRUE(PlatformUtility::DeviceInfoService());
    EXPECT_EQ(PlatformUtility::DeviceInfoService()->GetTrellin()->Name(), "XrDeviceInfoService");

    std::vector<Smeltry::XRInputSubsystem*> subsystems;
    Smeltry::SubsystemManager::GetInputSubsystems(subsystems);
    ASSERT_EQ(subsystems.size(), 1u);
    EXPECT_EQ(subsystems[0]->GetTrackingOriginMode(), Smeltry::TrackingOriginModeFlags::Floor);

    // Focus was there all along, yet the page came and went.
    EXPECT_EQ(pages.focus->ShowCount(), 1);
    EXPECT_FALSE(pages.focus->IsShown());
    EXPECT_EQ(pages.connection->ShowCount(), 1);
    EXPECT_FALSE(pages.connection->IsShown());
    EXPECT_EQ(pages.generic->ShowCount(), 0);

    EXPECT_TRUE(input->keyboardDisabled);
    using Kind = InputControllerKind;
    // Player 0 and category 3 for each controller kind. The comparison includes the order, so
    // reordering the loop in InitInput fails here.
    const std::vector<std::tuple<int, int, Kind>> cleared{
        {0, 3, Kind::Custom}, {0, 3, Kind::Keyboard}, {0, 3, Kind::Mouse}, {0, 3, Kind::Joystick}};
    EXPECT_EQ(input->cleared, cleared);
    EXPECT_FALSE(Smeltry::Application::IsQuitRequested());
}

// Scripts three events relative to the current frame: focus lost at 1, left hand connected at 30,
// focus back at 60. The checks fall between them, so each page is seen while it is the one holding
// start-up. The doubled braces in the script are format escapes for single ones.
TEST_F(PlatformUtilityTest, HoldsOnTheWarningPagesUntilTheControllerConnectsAndFocusReturns) {
    Pages pages = MakePages();
    const int now = Smeltry::Time::frameCount();
    PlayInputScript(fmt::format(R"({{"connected": ["Head", "RightHand"], "events": [
        {{"frame": {0}, "type": "focus", "value": false}},
        {{"frame": {1}, "type": "connect", "device": "LeftHand"}},
        {{"frame": {2}, "type": "focus", "value": true}}]}})",
                                now + 1, now + 30, now + 60));
    auto init = Init(pages.collection);

    // Frame 25 comes before the left hand connects at 30, so the connection page is still up and
    // the focus page has not had its turn.
    RunFrames(25);
    EXPECT_TRUE(pages.connection->IsShown());
    EXPECT_FALSE(pages.focus->IsShown());
    EXPECT_FALSE(PlatformUtility::IsInitialized());

    // Now 40 frames in: the hand connected at 30 and focus is due at 60, so only the focus page
    // should be showing.
    RunFrames(15);
    EXPECT_FALSE(pages.connection->IsShown());
    EXPECT_TRUE(pages.focus->IsShown()) << "the controller is there; focus is not";
    EXPECT_FALSE(PlatformUtility::IsInitialized());

    ASSERT_TRUE(RunUntil([&] { return init.IsCompleted(); }, 60));
    EXPECT_FALSE(pages.focus->IsShown());
    EXPECT_TRUE(PlatformUtility::IsInitialized());
    // Completing earlier than the scripted return of focus would mean that the focus wait had been
    // skipped.
    EXPECT_GE(Smeltry::Time::frameCount(), now + 60);
}

// The left hand connects at frame 10 and the right at 20, while focus goes at frame 1 and never
// returns. Start-up has to finish all the same, because the path without pages waits for the hands
// alone.
TEST_F(PlatformUtilityTest, WithoutPagesWaitsForBothHandsButNotForFocus) {
    const int now = Smeltry::Time::frameCount();
    PlayInputScript(fmt::format(R"({{"connected": ["Head"], "events": [
        {{"frame": {0}, "type": "focus", "value": false}},
        {{"frame": {1}, "type": "connect", "device": "LeftHand"}},
        {{"frame": {2}, "type": "connect", "device": "RightHand"}}]}})",
                                now + 1, now + 10, now + 20));
    auto init = Init(nullptr);
    // At frame 15 only the left hand is there, so finishing now would mean one hand was enough.
    RunFrames(15);
    EXPECT_FALSE(PlatformUtility::IsInitialized()) << "only one hand so far";
    ASSERT_TRUE(RunUntil([&] { return init.IsCompleted(); }, 30));
    EXPECT_TRUE(PlatformUtility::IsInitialized());
    EXPECT_FALSE(Smeltry::VendorRuntime::hasInputFocus());
}

// The rendering defaults are taken once the tier is set: its skin weights, the eye-texture scale,
// and the foveation of a known headset (any other headset keeps the last one taken).
TEST_F(PlatformUtilityTest, QualityTierFollowsTheHeadsetModel) {
    using Core::Rendering::FFRLevel;
    using Core::Rendering::RenderingSettings;
    struct Case {
        int headsetType;
        bool quest1;
        bool quest2;
        int qualityIndex;
        FFRLevel defaultFfr;
    };
    // The order of the cases counts. Types 0 and 12 are not known headsets and expect the High
    // foveation that the type 9 case before them left behind; placed after type 8 they would find
    // Max.
    const Case cases[] = {{8, true, false, 0, FFRLevel::Max},
                          {9, false, true, 1, FFRLevel::High},
                          {0, false, false, 2, FFRLevel::High},
                          {12, false, false, 2, FFRLevel::High}};
    for (const Case& c : cases) {
        // Restart puts the do-nothing input facility back, so the recording one is installed
        // again.
        Restart({});
        PlatformUtility::SetInput(input);
        Smeltry::VendorRuntime::SetSystemHeadsetType(c.headsetType);
        // Skin weights belong to a quality level, so they are set while the expected level is
        // selected. Finding them in the captured defaults shows that the capture came after the
        // tier was chosen.
        Smeltry::QualitySettings::SetQualityLevel(c.qualityIndex);
        Smeltry::QualitySettings::SetSkinWeights(Smeltry::SkinWeights::FourBones);
        // Moves to a level other than the expected one: 0 gives 1, 1 gives 0 and 2 gives 1. The
        // final level can then only come from start-up.
        Smeltry::QualitySettings::SetQualityLevel(1 - c.qualityIndex % 2);
        Smeltry::XRSettings::SetEyeTextureResolutionScale(1.25f);
        auto* boot = Smeltry::Trellin::Create("CoreScene");
        auto init = PlatformUtility::InitAsync(nullptr).Start(boot);
        ASSERT_TRUE(RunUntil([&] { return init.IsCompleted(); }, 200)) << c.headsetType;
        EXPECT_EQ(PlatformUtility::IsOculusQuest1(), c.quest1) << c.headsetType;
        EXPECT_EQ(PlatformUtility::IsOculusQuest2(), c.quest2) << c.headsetType;
        EXPECT_EQ(Smeltry::QualitySettings::GetQualityLevel(), c.qualityIndex) << c.headsetType;
        EXPECT_EQ(RenderingSettings::DefaultFfr(), c.defaultFfr) << c.headsetType;
        EXPECT_EQ(RenderingSettings::DefaultSkinWeights(), Smeltry::SkinWeights::FourBones) << c.headsetType;
        EXPECT_FLOAT_EQ(RenderingSettings::DefaultRenderScale(), 1.25f) << c.headsetType;
    }
}

// Makes the loader active before start-up, so InitVr takes its early return: it sets IsVr without
// initialising or starting anything, and the gate then passes as for a normal start.
TEST_F(PlatformUtilityTest, ALoaderAlreadyActiveUnderTheSameNameIsNotStartedAgain) {
    auto* manager = Smeltry::XRGeneralSettings::Instance()->Manager();
    manager->InitializeLoaderSync();
    ASSERT_EQ(manager->activeLoader()->name(), "Oculus Loader");
    auto init = Init(MakePages().collection);
    ASSERT_TRUE(RunUntil([&] { return init.IsCompleted(); }, 200));
    EXPECT_TRUE(
        log.Contains("The loader [Oculus Loader] is already active, no further initialization required."));
    // This line is logged just before a loader is initialised, so its absence shows that the step
    // was skipped.
    EXPECT_FALSE(log.Contains("Initializing the XR loader"));
    EXPECT_TRUE(PlatformUtility::IsVr());
    EXPECT_FALSE(Smeltry::Application::IsQuitRequested());
}

// XR that cannot start: the failed page is shown, then the game quits, by Escape or by itself.
TEST_F(PlatformUtilityTest, XrFailureShowsTheFailedPageAndQuits) {
    // One way for XR to fail, together with how the page is dismissed: by the Escape key or by the
    // delay running out.
    struct Case {
        const char* name;
        bool otherLoaderActive;
        bool pressEscape;
        const char* expectedLine;
    };
    const Case cases[] = {
        {"another loader", true, true, "XR has already been initialized with the Open XR Loader"},
        {"no loader starts", false, true, "Initializing XR Failed. Check Editor or Player log for details."},
        {"nobody at the keyboard", false, false,
         "Initializing XR Failed. Check Editor or Player log for details."},
    };
    for (const Case& c : cases) {
        Restart({});
        // A new recorder for each case, so that no key state or recorded call carries over from
        // the previous one.
        input = std::make_shared<Testing::RecordingPlatformInput>();
        PlatformUtility::SetInput(input);
        // Short enough to step through in frames. It has to be set for each case because Restart
        // brings back the default of 20 seconds.
        PlatformUtility::SetXrFailedPageQuitDelay(3.0f);
        log.Clear();
        auto* manager = Smeltry::XRGeneralSettings::Instance()->Manager();
        const auto loaders = manager->activeLoaders();
        // Removing the first loader lets the synchronous start activate the Open XR one, which
        // InitVr then refuses for its name. Removing all of them leaves nothing to initialise.
        if (c.otherLoaderActive) {
            manager->TryRemoveLoader(loaders[0]);
            manager->InitializeLoaderSync();
        } else {
            for (const auto& loader : loaders) manager->TryRemoveLoader(loader);
        }
        Pages pages = MakePages();
        auto* boot = Smeltry::Trellin::Create("CoreScene");
        auto init = PlatformUtility::InitAsync(pages.collection).Start(boot);

        ASSERT_TRUE(RunUntil([&] { return pages.generic->IsShown(); }, 50)) << c.name;
        EXPECT_TRUE(log.Contains(c.expectedLine)) << c.name;
        EXPECT_TRUE(
            log.Contains("The game isn't setup for VR! This is not supported outside the smeltry editor"))
            << c.name;
        EXPECT_FALSE(PlatformUtility::IsVr()) << c.name;
        EXPECT_EQ(Smeltry::Application::targetFrameRate(), 60) << c.name;
        // The counts are summed, so one check covers all three pages. The connection page belongs
        // to the path where XR is up and must not appear here.
        EXPECT_EQ(pages.steam->ShowCount() + pages.vive->ShowCount() + pages.connection->ShowCount(), 0)
            << c.name;

        // The test counts 72 frames as one second, well inside the delay of 3.
        RunFrames(72);
        EXPECT_TRUE(pages.generic->IsShown()) << c.name << ": still waiting after a second";
        EXPECT_FALSE(Smeltry::Application::IsQuitRequested()) << c.name;
        if (c.pressEscape) {
            // Held for a single frame, as a key release is reported only in the frame where it
            // happens. That one poll has to be enough to dismiss the page.
            input->escapeUp = true;
            RunFrames(1);
            input->escapeUp = false;
            EXPECT_FALSE(pages.generic->IsShown()) << c.name;
        } else {
            // 72 + 142 makes 214 frames, just short of the 216 that make 3 seconds. The 4 frames
            // after the check bring it to 218, past the delay.
            RunFrames(2 * 72 - 2);
            EXPECT_TRUE(pages.generic->IsShown()) << c.name << ": not before the delay";
            RunFrames(4);
            EXPECT_FALSE(pages.generic->IsShown()) << c.name << ": the delay ran out";
        }
        ASSERT_TRUE(RunUntil([&] { return init.IsCompleted(); }, 10)) << c.name;
        EXPECT_TRUE(Smeltry::Application::IsQuitRequested()) << c.name;
        // The quit is only requested, so the flow carries on through input, quality and language
        // to the end.
        EXPECT_TRUE(PlatformUtility::IsInitialized()) << c.name << ": the last steps still run";
    }
}

// Removes the loaders so that XR fails, then checks which page each storefront flag leads to under
// OpenXR.
TEST_F(PlatformUtilityTest, OpenXrStorefrontsChooseTheirFailedPage) {
    struct Case {
        bool steam;
        bool vive;
        int expected;  // 0 steam, 1 vive, 2 generic
    };
    const Case cases[] = {{true, false, 0}, {false, true, 1}, {false, false, 2}};
    for (const Case& c : cases) {
        Restart({});
        PlatformUtility::SetInput(input);
        auto* manager = Smeltry::XRGeneralSettings::Instance()->Manager();
        for (const auto& loader : manager->activeLoaders()) manager->TryRemoveLoader(loader);
        Pages pages = MakePages();
        // The build's flags are set by detection; these storefronts only arise where detection
        // says OpenXR, which the page choice reads after it.
        PlatformUtility::SetIsOpenXr(true);
        PlatformUtility::SetIsSteamStorefront(c.steam);
        PlatformUtility::SetIsViveStorefront(c.vive);
        auto* boot = Smeltry::Trellin::Create("CoreScene");
        auto init = PlatformUtility::InitAsync(pages.collection).Start(boot);
        // A few frames are enough for the failure to show its page, and far too few for the
        // default delay of 20 seconds to take it away.
        RunFrames(5);
        // Listed in the order of the expected codes, so the loop checks both that the right page
        // is up and that the other two are not.
        const WarningPage* shown[] = {pages.steam, pages.vive, pages.generic};
        for (int i = 0; i < 3; ++i) EXPECT_EQ(shown[i]->IsShown(), i == c.expected) << i;
    }
}

// The collection exists but has no generic page. ShowXrFailedPage returns at once for a null page,
// so start-up ends within 10 frames instead of waiting out the 20 second delay.
TEST_F(PlatformUtilityTest, AMissingFailedPageDoesNotHoldTheQuit) {
    auto* manager = Smeltry::XRGeneralSettings::Instance()->Manager();
    for (const auto& loader : manager->activeLoaders()) manager->TryRemoveLoader(loader);
    Pages pages = MakePages();
    pages.collection->SetPages(pages.steam, pages.vive, nullptr, pages.connection, pages.focus);
    auto init = Init(pages.collection);
    ASSERT_TRUE(RunUntil([&] { return init.IsCompleted(); }, 10));
    EXPECT_TRUE(Smeltry::Application::IsQuitRequested());
}

// With no collection there is nothing to show, so the quit is requested straight away. The checks
// on input, language and the finished flag confirm that the later steps ran after it.
TEST_F(PlatformUtilityTest, XrFailureWithoutPagesQuitsAndStillFinishes) {
    auto* manager = Smeltry::XRGeneralSettings::Instance()->Manager();
    for (const auto& loader : manager->activeLoaders()) manager->TryRemoveLoader(loader);
    auto init = Init(nullptr);
    ASSERT_TRUE(RunUntil([&] { return init.IsCompleted(); }, 50));
    EXPECT_TRUE(Smeltry::Application::IsQuitRequested());
    EXPECT_TRUE(input->keyboardDisabled);
    EXPECT_EQ(Smeltry::LocalizationManager::CurrentLanguage(), "English");
    EXPECT_TRUE(PlatformUtility::IsInitialized());
}

// The first pass has no general settings; the second has settings but no manager. Each stops
// InitVr at a different check, and both have to end in the same way.
TEST_F(PlatformUtilityTest, MissingXrSettingsOrManagerFailsXr) {
    for (const bool hasSettings : {false, true}) {
        Smeltry::ApplicationSettings settings;
        settings.xr.hasGeneralSettings = hasSettings;
        settings.xr.hasManager = false;
        Restart(settings);
        PlatformUtility::SetInput(input);
        log.Clear();
        auto* boot = Smeltry::Trellin::Create("CoreScene");
        auto init = PlatformUtility::InitAsync(nullptr).Start(boot);
        ASSERT_TRUE(RunUntil([&] { return init.IsCompleted(); }, 50));
        EXPECT_FALSE(PlatformUtility::IsVr());
        // One error from InitVr for whichever object is missing and one from GateOnDevices, which
        // makes 2 in both passes.
        EXPECT_EQ(log.Errors().size(), 2u) << "the missing object, then the VR warning";
        EXPECT_TRUE(Smeltry::Application::IsQuitRequested());
    }
}

// "Initialization failed." is for a request that throws; an error answer goes on as any answer does.
TEST_F(PlatformUtilityTest, AnErrorAnswerToTheStartGoesOnToAskForTheUser) {
    Smeltry::OnlineService::SetFailure(Smeltry::OnlineOperation::Initialize, true);
    auto init = Init(nullptr);
    // Stops in the frame where the answer is logged. The user request is made in the same
    // callback, so it should be the one request still pending.
    ASSERT_TRUE(RunUntil([&] { return log.Contains("Oculus Platform Initialized."); }, 200));
    EXPECT_EQ(Smeltry::OnlineService::PendingCount(), 1u) << "the user is asked for";
    ASSERT_TRUE(RunUntil([&] { return init.IsCompleted(); }, 200));
    // Start-up does not wait for the user answer, so a few more frames let it arrive before the
    // ids are checked.
    RunFrames(5);
    EXPECT_TRUE(PlatformUtility::IsInitialized());
    EXPECT_FALSE(log.Contains("Initialization failed."));
    EXPECT_EQ(Smeltry::OnlineService::PendingCount(), 0u);
    EXPECT_EQ(PlatformUtility::OculusUserId(), 0u) << "the service did not start, so the user request failed";
    EXPECT_EQ(PlatformUtility::OculusReadableUserId(), "");
}

// Here the service starts and only the user request fails, so start-up completes as usual.
TEST_F(PlatformUtilityTest, AFailedUserRequestLeavesTheIdsEmpty) {
    Smeltry::OnlineService::SetFailure(Smeltry::OnlineOperation::GetLoggedInUser, true);
    auto init = Init(nullptr);
    ASSERT_TRUE(RunUntil([&] { return init.IsCompleted(); }, 200));
    RunFrames(5);
    EXPECT_EQ(PlatformUtility::OculusUserId(), 0u);
    // The callback returns before logging, so a failure must not print the unset id as if it were
    // a real one.
    EXPECT_FALSE(log.Contains("Oculus User Id = 0"));
}

// Holds the flow at the readiness wait in InitInput. The keyboard must stay untouched until the
// facility reports ready, after which a few frames are enough to finish.
TEST_F(PlatformUtilityTest, WaitsForTheInputFacilityToBeReady) {
    input->ready = false;
    auto init = Init(nullptr);
    RunFrames(30);
    EXPECT_FALSE(init.IsCompleted());
    EXPECT_FALSE(input->keyboardDisabled);
    input->ready = true;
    ASSERT_TRUE(RunUntil([&] { return init.IsCompleted(); }, 3));
    EXPECT_TRUE(input->keyboardDisabled);
}

// The flag is set before the start and detection leaves it alone, so InitInput still sees it and
// returns before disabling or clearing anything.
TEST_F(PlatformUtilityTest, ADevelopmentRunKeepsTheKeyboardAndTheDebugMaps) {
    PlatformUtility::SetIsDevelopmentBuild(true);
    auto init = Init(nullptr);
    ASSERT_TRUE(RunUntil([&] { return init.IsCompleted(); }, 200));
    EXPECT_FALSE(input->keyboardDisabled);
    EXPECT_TRUE(input->cleared.empty());
}

// Sets the flag directly instead of running start-up, which isolates the wait. A waiter already
// suspended needs one more frame to notice it, while one started afterwards completes within its
// own start.
TEST_F(PlatformUtilityTest, AwaitInitializedCompletesAtTheFirstPollAfterInitialisation) {
    auto before = Testing::StartCapturing(flows, AwaitInitializedFlow());
    RunFrames(3);
    EXPECT_FALSE(before->has_value());
    PlatformUtility::SetIsInitialized(true);
    RunFrames(1);
    EXPECT_TRUE(before->has_value());

    auto after = Testing::StartCapturing(flows, AwaitInitializedFlow());
    EXPECT_TRUE(after->has_value()) << "already initialised: no frame passes";
}

// Callers may pair names with types by index, so the order is part of what is checked; index 1 has
// to be Open XR in both arrays.
TEST_F(PlatformUtilityTest, LoaderNamesListTheThreeLoadersInOrder) {
    const auto names = PlatformUtility::LoaderNames::GetAllLoaderNames();
    EXPECT_EQ(names[0], "Oculus Loader");
    EXPECT_EQ(names[1], "Open XR Loader");
    EXPECT_EQ(names[2], "Open VR Loader");
    EXPECT_EQ(PlatformUtility::LoaderNames::GetAllLoaderTypes()[1], "Smeltry::XR::OpenXRLoader");
}

}  // namespace
}  // namespace Grimhollow::Platform
