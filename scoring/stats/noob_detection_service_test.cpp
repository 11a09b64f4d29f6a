/*
 * Runs the coaching services through whole missions and checks which hint flags they leave on the
 * summary. StartSession builds a fresh set of services around one mission config, End plays a
 * mission's end by raising the event the coaches listen to, and the returned summary carries their
 * verdict. Several coaches count in static members, so their counts pass from one StartSession to
 * the next; the tests use this to spread a streak over sessions, and SetUp clears two of the
 * counts between tests.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/config/mission_config.h"
#include "core/config/noob_flags.h"
#include "core/save/gun_data.h"
#include "core/save/mission_summary_info.h"
#include "core/save/onboarding_data.h"
#include "core/save/save_game_data.h"
#include "mission/flow/end_mission_service.h"
#include "scoring/coolshots/cool_shot_test_support.h"
#include "scoring/stats/adrenaline_noob_detection_service.h"
#include "scoring/stats/apprentice_noob_detection_service.h"
#include "scoring/stats/gun_noob_detection_service.h"
#include "scoring/stats/player_stats_tracking_service.h"
#include "scoring/stats/projectile_noob_detection_service.h"
#include "scoring/stats/training_wheels_noob_detectoin_service.h"

namespace Grimhollow::Gameplay::Services {
namespace {

using LevelSummary::MissionSummaryInfo;

// The five coaching services of a mission session and the end of its missions.
class NoobDetectionFixture : public CoolShots::Testing::CoolShotFixture {
  protected:
    void SetUp() override {
        CoolShotFixture::SetUp();
        Smeltry::TypeRegistry::Instance().Register<EndMissionService>();
        Save::SaveGameData::ResetInstance();
        mission = std::make_unique<Config::MissionConfig>();
        // These counts are static and outlive the services, so without the resets the failures of
        // an earlier test would bring a hint too soon. ResetRedCount leaves the adrenaline coach's
        // shown flag as it is.
        ApprenticeNoobDetectionService::ResetApprenticeCount();
        AdrenalineNoobDetectionService::ResetRedCount();
    }

    void TearDown() override {
        EndSession();
        mission.reset();
        Save::SaveGameData::ResetInstance();
        CoolShotFixture::TearDown();
    }

    void SetFlags(Config::NoobFlags flags) {
        // The flags are written through reflection, straight into the field registered as
        // missionNoobFlags; the name here must match the registered one. The write replaces the
        // former flags rather than adding to them.
        const Smeltry::TypeInfo* type = Smeltry::TypeRegistry::Instance().Find<Config::MissionConfig>();
        *static_cast<Config::NoobFlags*>(type->FindField("missionNoobFlags")->address(mission.get())) = flags;
    }

    void StartSession(std::vector<Config::PerkType> perks = {}) {
        // Starting again is how a test moves to another mission or loadout: the old services go
        // first, while static counts and the save stay as they are.
        EndSession();
        end = Own(std::make_unique<EndMissionService>());
        stats = Own(std::make_unique<PlayerStatsTrackingService>());
        Own(std::make_unique<ApprenticeNoobDetectionService>());
        Own(std::make_unique<GunNoobDetectionService>());
        Own(std::make_unique<AdrenalineNoobDetectionService>());
        Own(std::make_unique<ProjectileNoobDetectionService>());
        Own(std::make_unique<TrainingWheelsNoobDetectoinService>());
        std::vector<Smeltry::Object*> services;
        // Whatever Own has taken so far joins the session, so a service must be owned before this
        // loop to take part.
        for (const auto& service : owned) services.push_back(service.get());
        Start(std::move(perks), services);
    }

    void EndSession() {
        // The container is destroyed while the services still exist, since their teardown handlers
        // run then and drop their subscriptions; clearing `owned` first would leave it calling
        // objects that are gone.
        if (container) container->Destroy();
        container.reset();
        owned.clear();
    }

    template <class S>
    S* Own(std::unique_ptr<S> service) {
        // Taken before the move, which leaves `service` empty.
        S* raw = service.get();
        owned.push_back(std::move(service));
        return raw;
    }

    // One mission's end; the summary with the flags the services set.
    MissionSummaryInfo End(EndMissionReason reason, float runTime = 100.0f, float previousBest = 0.0f) {
        MissionSummaryInfo summary;
        summary.SetMissionConfig(mission.get());
        summary.SetEndMissionReason(reason);
        summary.SetThisRunTime(runTime);
        summary.SetPreviousBestTime(previousBest);
        // The coaches get this local summary by reference, so their flags are on it when Invoke
        // returns. The hints start unset for each call because the summary is new.
        end->OnMissionEnded.Invoke(summary);
        return summary;
    }

    std::unique_ptr<Config::MissionConfig> mission;
    std::vector<std::unique_ptr<Smeltry::Object>> owned;
    // Both point at objects held in `owned`, so they are valid from StartSession until the next
    // EndSession.
    EndMissionService* end = nullptr;
    PlayerStatsTrackingService* stats = nullptr;
};

class ApprenticeNoobDetectionServiceTest : public NoobDetectionFixture {};

// Four deaths bring the count to 4 and the completion clears it. Four timeouts make 4 again, the
// practice end makes 5 and gives the hint at index 8, and the last death starts a new count at 1.
// Timeouts and practice ends thus weigh the same as deaths.
TEST_F(ApprenticeNoobDetectionServiceTest, FiveFailedRunsInARowSuggestThePerk) {
    SetFlags(Config::NoobFlags::Apprentice);
    StartSession();
    std::vector<bool> hints;
    for (int i = 0; i < 4; ++i)
        hints.push_back(End(EndMissionReason::Died).ShouldShowApprenticePerkSuggestionPopup());
    End(EndMissionReason::Completed);
    for (int i = 0; i < 4; ++i)
        hints.push_back(End(EndMissionReason::TimeOut).ShouldShowApprenticePerkSuggestionPopup());
    hints.push_back(End(EndMissionReason::Practice).ShouldShowApprenticePerkSuggestionPopup());
    hints.push_back(End(EndMissionReason::Died).ShouldShowApprenticePerkSuggestionPopup());
    EXPECT_EQ(hints, (std::vector<bool>{false, false, false, false, false, false, false, false, true, false}))
        << "the completion starts the count again, and so does the hint";
    EXPECT_EQ(ApprenticeNoobDetectionService::CurrentApprenticeConsecutiveDeaths(), 1);
}

// The first death makes the count 1. With the perk worn neither the death nor the completion
// touches it, and the unflagged death does not either, so it is still 1 at the end; a completion
// that cleared it would leave 0.
TEST_F(ApprenticeNoobDetectionServiceTest, UnflaggedMissionsAndTheWornPerkLeaveTheCountAlone) {
    SetFlags(Config::NoobFlags::Apprentice);
    StartSession();
    End(EndMissionReason::Died);
    StartSession({Config::PerkType::Apprentice});
    End(EndMissionReason::Died);
    End(EndMissionReason::Completed);
    SetFlags(Config::NoobFlags::None);
    StartSession();
    End(EndMissionReason::Died);
    EXPECT_EQ(ApprenticeNoobDetectionService::CurrentApprenticeConsecutiveDeaths(), 1);
}

class GunNoobDetectionServiceTest : public NoobDetectionFixture {};

TEST_F(GunNoobDetectionServiceTest, ADeathWithALowFirstGunSuggestsAnUpgradeUntilShown) {
    struct Case {
        const char* name;
        int level;
        bool shownBefore;
        EndMissionReason reason;
        bool hint;
    };
    // Levels 1 and 2 sit on either side of the threshold. The last two cases use level 0, low
    // enough for a hint, so that the shown popup or the end reason alone must hold it back.
    const Case cases[] = {{"level 1", 1, false, EndMissionReason::Died, true},
                          {"level 2", 2, false, EndMissionReason::Died, false},
                          {"already shown", 0, true, EndMissionReason::Died, false},
                          {"completed", 0, false, EndMissionReason::Completed, false}};
    SetFlags(Config::NoobFlags::Upgrade);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new save for each case, or the popup noted as shown and the gun entries of one case
        // would reach the next.
        Save::SaveGameData::ResetInstance();
        Save::GunData& guns = Save::SaveGameData::Instance()->GunData();
        const Smeltry::TypeInfo* type = Smeltry::TypeRegistry::Instance().Find<Save::GunData>();
        static_cast<std::vector<Save::GunDataEntry>*>(type->FindField("gunDataEntries")->address(&guns))
            ->emplace_back(1, c.level);
        guns.OnAfterDeserialize();
        if (c.shownBefore) Save::SaveGameData::Instance()->OnboardingData().NotifyGunNoobPopupShown();
        StartSession();
        EXPECT_EQ(End(c.reason).ShouldShowNoobGunSuggestionPopup(), c.hint);
    }
}

class AdrenalineNoobDetectionServiceTest : public NoobDetectionFixture {};

// Three slower completions, 120 against a best of 100, count 3. The death has a previous best of
// 0, which passes as a new best and clears the count, so the hint waits for the fifth completion
// after it, at index 7. The last five would reach the limit again but for the shown flag.
TEST_F(AdrenalineNoobDetectionServiceTest, FiveCompletionsWithoutABestExplainSlowMotionOnce) {
    StartSession();
    std::vector<bool> hints;
    for (int i = 0; i < 3; ++i)
        hints.push_back(End(EndMissionReason::Completed, 120.0f, 100.0f).ShouldShowAdrenalinePopup());
    End(EndMissionReason::Died, 120.0f, 0.0f);
    for (int i = 0; i < 5; ++i)
        hints.push_back(End(EndMissionReason::Completed, 120.0f, 100.0f).ShouldShowAdrenalinePopup());
    for (int i = 0; i < 5; ++i)
        hints.push_back(End(EndMissionReason::Completed, 120.0f, 100.0f).ShouldShowAdrenalinePopup());
    EXPECT_EQ(hints, (std::vector<bool>{false, false, false, false, false, false, false, true, false, false,
                                        false, false, false}))
        << "a death reports a new best and starts the count again; after the hint, nothing until a restart";
}

class ProjectileNoobDetectionServiceTest : public NoobDetectionFixture {};

TEST_F(ProjectileNoobDetectionServiceTest, TenHitsOverMissionsExplainShootingThemAndThreeShotDownRetireIt) {
    StartSession();
    // The count is static and SetUp does not clear it, so the hits still needed are worked out
    // from where it stands.
    const int needed = ProjectileNoobDetectionService::PROCETILES_TO_THE_FACE_THRESHOLD -
                       ProjectileNoobDetectionService::ProjectilesToTheFace();
    // The handlers are called directly, with no projectile in a scene. They pass the event on
    // because StartSession has given the tracking service its save data.
    for (int i = 0; i < needed - 1; ++i) stats->HandleProjectileHitTarget();
    EXPECT_FALSE(End(EndMissionReason::Died).ShouldShowProjectilePopup());
    StartSession();
    stats->HandleProjectileHitTarget();
    EXPECT_TRUE(End(EndMissionReason::Completed).ShouldShowProjectilePopup()) << "the tenth, a mission later";
    EXPECT_EQ(ProjectileNoobDetectionService::ProjectilesToTheFace(), 0);

    Save::SaveGameData::Instance()->OnboardingData().NotifyProjectileNoobPopupShown();
    StartSession();
    // From the 0 checked above, nine hits and one more make ten, enough for a hint. Its absence
    // therefore comes from the retirement, not from too few hits.
    for (int i = 0; i < 9; ++i) stats->HandleProjectileHitTarget();
    stats->HandleProjectileShotDown();
    stats->HandleProjectileShotDown();
    stats->HandleProjectileHitTarget();
    for (int i = 0; i < 3; ++i) stats->HandleProjectileShotDown();
    EXPECT_TRUE(Save::SaveGameData::Instance()->OnboardingData().HasGraduatedFromProjectileNoobPopup());
    EXPECT_FALSE(End(EndMissionReason::Completed).ShouldShowProjectilePopup()) << "retired in this mission";
}

class TrainingWheelsNoobDetectoinServiceTest : public NoobDetectionFixture {};

TEST_F(TrainingWheelsNoobDetectoinServiceTest, CompletingAWheelsMissionWithTheApprenticeSuggestsDroppingIt) {
    SetFlags(Config::NoobFlags::Wheels);
    StartSession({Config::PerkType::Apprentice});
    EXPECT_TRUE(End(EndMissionReason::Completed).ShouldShowTrainingWheelsPopup());
    EXPECT_TRUE(End(EndMissionReason::Completed).ShouldShowTrainingWheelsPopup()) << "every time";
    EXPECT_FALSE(End(EndMissionReason::Died).ShouldShowTrainingWheelsPopup());
    // The wheels flag stays set and the perk alone is missing, so the perk is what makes the
    // difference.
    StartSession();
    EXPECT_FALSE(End(EndMissionReason::Completed).ShouldShowTrainingWheelsPopup());
}

}  // namespace
}  // namespace Grimhollow::Gameplay::Services
