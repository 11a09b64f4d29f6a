/*
 * Checks that slow-motion assets load into the right members. One test sets every key to a value
 * that differs from its default, so a key bound to the wrong member or not read at all shows up. A
 * second loads an empty asset to pin the defaults, and a third covers the scripted kind through a
 * small holder asset. The sums that a step works out from its parts are checked along the way.
 */
#include "core/config/cool_shot_config.h"

#include <gtest/gtest.h>

#include "core/config/cinematic_css_config.h"
#include "core/config/config_test_support.h"
#include "engine/reflect/type_registry.h"

namespace Grimhollow::Config {
namespace {

class CoolShotConfigTest : public Testing::ConfigFixture {};

TEST_F(CoolShotConfigTest, LoadsEveryFieldAndWorksOutEachStepsTotals) {
    const auto* config = Load<CoolShotConfig>("Game/Configs/CoolShots.asset.json", R"({
        "type": "CoolShotConfig", "fields": {
        "doubleTapConfig": {"timeScaleChain": [
            {"initTimeScale": 0.1, "initTransitionDuration": 0.1, "timeScale": 0.3, "transitionDuration": 0.2,
             "duration": 1, "exitDuration": 1.5},
            {"duration": -1}], "timeWindow": 0.7},
        "revolverHeadshotConfig": {"timeScaleChain": [{"timeScale": 0.4}]},
        "zombieKillConfig": {}, "executionKillConfig": {}, "explosionConfig": {}, "weakSpotConfig": {},
        "shotgunConfig": {}, "zombieAttackConfig": {}, "projectileInterceptConfig": {},
        "projectileDangerConfig": {},
        "playerStunConfig": {"timeScaleChain": [{"initTimeScale": 0.02}]},
        "dunderkinKilledConfig": {},
        "tutorialDoubleTapConfig": {"timeScaleChain": [{"duration": -1}], "exitTransitionDuration": 2},
        "tutorialZombieAttackConfig": {},
        "arcadeModeFiveSecondLeftConfig": {"timeScaleChain": [{"exitDuration": 3}]},
        "leaveNodeEndingDelay": 0.2, "leaveNodeEndingTransitionDuration": 0.6,
        "zombieCssEfficiencyCurve": {"keys": [{"time": 0, "value": 1}, {"time": 10, "value": 0}]},
        "zombieMinimalTimescale": {"keys": [{"time": 0, "value": 0.5}]},
        "apprenticeTimeScaleMultiplier": 3, "apprenticeSlowDurationMultiplier": 0.5,
        "comboBreakThreshold": 4,
        "enemyColor": [1, 0, 0, 1], "environmentColor": [0, 0, 1, 0.5], "sphereEdgeHardness": 2}})");
    // Fatal, because everything below reads through the pointer.
    ASSERT_NE(config, nullptr);

    const auto& doubleTap = config->DoubleTapConfig();
    // Also fatal: the checks below index both steps of the chain.
    ASSERT_EQ(doubleTap.TimeScaleChain().size(), 2u);
    EXPECT_FLOAT_EQ(doubleTap.TimeWindow(), 0.7f);
    const TimeScaleConfig& first = doubleTap.TimeScaleChain()[0];
    // The getter is spelled Int, while the key in the asset is initTimeScale.
    EXPECT_FLOAT_EQ(first.IntTimeScale(), 0.1f);
    EXPECT_FLOAT_EQ(first.TimeScale(), 0.3f);
    // The sum of all four parts: 0.1 + 0.2 + 1 + 1.5 = 2.8. The comparison allows for the rounding
    // of float sums.
    EXPECT_FLOAT_EQ(first.TotalDuration(), 2.8f);
    // Only the two transitions count here: 0.1 + 0.2 = 0.3.
    EXPECT_FLOAT_EQ(first.TotalTransitionDuration(), 0.3f);
    // A duration of -1 is a marker, not a length. The total is then -1 as it stands, with no
    // transition or exit time added to it.
    EXPECT_FLOAT_EQ(doubleTap.TimeScaleChain()[1].TotalDuration(), -1.0f);

    // Unlike operator[], at() throws on an empty chain, so a chain that failed to load is a test
    // failure and not an invalid read.
    EXPECT_FLOAT_EQ(config->RevolverHeadshotConfig().TimeScaleChain().at(0).TimeScale(), 0.4f);
    // An empty object in the asset is valid and gives a chain without steps, so readers have to
    // cope with none.
    EXPECT_TRUE(config->ZombieKillConfig().TimeScaleChain().empty());
    EXPECT_FLOAT_EQ(config->PlayerStunConfig().TimeScaleChain().at(0).IntTimeScale(), 0.02f);
    EXPECT_FLOAT_EQ(config->TutorialDoubleTapConfig().ExitTransitionDuration(), 2.0f);
    EXPECT_FLOAT_EQ(config->TutorialDoubleTapConfig().TimeScaleChain().at(0).TotalDuration(), -1.0f);
    // Left out of the asset, so this is the default, where the other tutorial record set 2.
    EXPECT_FLOAT_EQ(config->TutorialZombieAttackConfig().ExitTransitionDuration(), 1.2f);
    EXPECT_FLOAT_EQ(config->ArcadeModeFiveSecondLeftConfig().TimeScaleChain().at(0).TotalDuration(), 3.0f);
    EXPECT_FLOAT_EQ(config->LeaveNodeEndingDelay(), 0.2f);
    EXPECT_FLOAT_EQ(config->LeaveNodeEndingTransitionDuration(), 0.6f);
    // Halfway between the keys (0, 1) and (10, 0) the curve gives 0.5.
    EXPECT_FLOAT_EQ(config->ZombieCssEfficiencyCurve().Evaluate(5.0f), 0.5f);
    // A curve with a single key has that key's value at any time, here 0.5 at time 3.
    EXPECT_FLOAT_EQ(config->ZombieMinimalTimescale().Evaluate(3.0f), 0.5f);
    EXPECT_FLOAT_EQ(config->ApprenticeTimeScaleMultiplier(), 3.0f);
    EXPECT_FLOAT_EQ(config->ApprenticeSlowDurationMultiplier(), 0.5f);
    EXPECT_EQ(config->ComboBreakThreshold(), 4);
    EXPECT_EQ(config->EnemyColor(), Smeltry::Color(1, 0, 0, 1));
    EXPECT_EQ(config->EnvironmentColor(), Smeltry::Color(0, 0, 1, 0.5f));
    EXPECT_FLOAT_EQ(config->SphereEdgeHardness(), 2.0f);
}

// Guards the tuning against a default that changes by accident, since an asset may rely on a key
// it does not mention.
TEST_F(CoolShotConfigTest, FieldsLeftOutKeepTheirDefaults) {
    const auto* config =
        Load<CoolShotConfig>("CoolShots.asset.json", R"({"type": "CoolShotConfig", "fields": {}})");
    ASSERT_NE(config, nullptr);
    EXPECT_FLOAT_EQ(config->DoubleTapConfig().TimeWindow(), 0.9f);
    EXPECT_FLOAT_EQ(config->LeaveNodeEndingDelay(), 0.15f);
    EXPECT_FLOAT_EQ(config->LeaveNodeEndingTransitionDuration(), 0.5f);
    EXPECT_FLOAT_EQ(config->ApprenticeTimeScaleMultiplier(), 2.0f);
    EXPECT_FLOAT_EQ(config->ApprenticeSlowDurationMultiplier(), 0.75f);
    EXPECT_EQ(config->ComboBreakThreshold(), 3);
    EXPECT_FLOAT_EQ(config->SphereEdgeHardness(), 1.5f);
}

// Scripted slow motion is authored on node actions; a record holding one stands in for them here.
class CinematicHolder : public Smeltry::Asset {
    SMELTRY_TYPE(CinematicHolder, Smeltry::Asset)

  public:
    static void Describe(Smeltry::TypeBuilder<CinematicHolder>& t) {
        t.Field("config", &CinematicHolder::config);
    }
    // Public, so that the test can read the loaded record without a getter.
    CinematicCssConfig config;
};

TEST_F(CoolShotConfigTest, CinematicSlowMotionLoadsItsStepSwitchAndKind) {
    // The type exists only in this test, so it has to be registered here before the load can
    // resolve its name.
    Smeltry::TypeRegistry::Instance().Register<CinematicHolder>();
    const auto* holder =
        Load<CinematicHolder>("Cinematic.asset.json", R"({"type": "CinematicHolder", "fields": {
        "config": {"timeScaleChain": {"initTransitionDuration": 0.5, "duration": 2},
                   "cssTriggerSwitch": {"wiseSwitchPair": {"switchGroupID": 11, "switchID": 4000000000}},
                   "coolShotType": "Cinematic"}}})");
    ASSERT_NE(holder, nullptr);
    // The asset gives 0.5 + 2; the parts it leaves out add their defaults, which make up the other
    // 1.5. The key timeScaleChain holds a single step here, not a list.
    EXPECT_FLOAT_EQ(holder->config.TimeScaleChain().TotalDuration(), 4.0f);
    EXPECT_EQ(holder->config.CssTriggerSwitch().Group(), 11u);
    // Four billion is above 2147483647, the largest signed 32-bit value, so this fails if the id
    // is read as signed.
    EXPECT_EQ(holder->config.CssTriggerSwitch().Value(), 4000000000u);
    EXPECT_EQ(holder->config.CoolShotType(), CoolShotType::Cinematic);
    // Pins the number behind the name, so that a kind inserted ahead of it is noticed.
    EXPECT_EQ(static_cast<int>(CoolShotType::Cinematic), 4);
}

}  // namespace
}  // namespace Grimhollow::Config
