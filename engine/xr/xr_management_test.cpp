/*
 * Checks loader startup, loader removal, absent settings and the eye-texture scale against a fully
 * initialised application. The fixture's flags feed MakeSettings, so a test that changes one must
 * call Restart and then fetch the manager again, as the old one is gone after Shutdown.
 */
#include "engine/xr/xr_management.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/testing/engine_fixture.h"
#include "engine/xr/xr_settings.h"

namespace Smeltry {
namespace {

class XRManagerSettingsTest : public Testing::EngineFixture {
  protected:
    // Starts from the base fixture's settings and overrides just the first loader's failure and
    // the presence of a manager.
    ApplicationSettings MakeSettings() const override {
        auto s = EngineFixture::MakeSettings();
        s.xr.loaders[0].failInitialize = failFirst;
        s.xr.hasManager = hasManager;
        return s;
    }
    void Restart() {
        Application::Shutdown();
        Application::Initialize(MakeSettings());
    }
    bool failFirst = false;
    bool hasManager = true;
};

TEST_F(XRManagerSettingsTest, TheFirstLoaderStartsItsInputSubsystemAndTakesTheFloorOrigin) {
    auto* manager = XRGeneralSettings::Instance()->Manager();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->activeLoaders().size(), 3u);
    EXPECT_EQ(manager->activeLoader(), nullptr);
    manager->InitializeLoaderSync();
    ASSERT_NE(manager->activeLoader(), nullptr);
    EXPECT_EQ(manager->activeLoader()->name(), "Oculus Loader");

    std::vector<XRInputSubsystem*> subsystems;
    SubsystemManager::GetInputSubsystems(subsystems);
    // One subsystem for three listed loaders, because trying stops at the first that initialises.
    ASSERT_EQ(subsystems.size(), 1u);
    // Initialising creates the subsystem without starting it.
    EXPECT_FALSE(subsystems[0]->running());
    manager->StartSubsystems();
    EXPECT_TRUE(subsystems[0]->running());
    EXPECT_EQ(subsystems[0]->GetTrackingOriginMode(), TrackingOriginModeFlags::Device);
    // The default settings support 3 (Device | Floor), and Unbounded is 8, so no bit matches.
    EXPECT_FALSE(subsystems[0]->TrySetTrackingOriginMode(TrackingOriginModeFlags::Unbounded));
    EXPECT_TRUE(subsystems[0]->TrySetTrackingOriginMode(TrackingOriginModeFlags::Floor));
    EXPECT_EQ(subsystems[0]->GetTrackingOriginMode(), TrackingOriginModeFlags::Floor);

    manager->StopSubsystems();
    EXPECT_FALSE(subsystems[0]->running());
    manager->DeinitializeLoader();
    EXPECT_EQ(manager->activeLoader(), nullptr);
    // The vector still holds the pointer to the destroyed subsystem here; the call clears it
    // before filling.
    SubsystemManager::GetInputSubsystems(subsystems);
    EXPECT_TRUE(subsystems.empty());
}

TEST_F(XRManagerSettingsTest, RemovedOrFailingLoadersLeaveNoActiveLoader) {
    failFirst = true;
    Restart();
    auto* manager = XRGeneralSettings::Instance()->Manager();
    // Only the failing loader is left in the list.
    while (manager->activeLoaders().size() > 1)
        EXPECT_TRUE(manager->TryRemoveLoader(manager->activeLoaders().back()));
    bool done = false;
    // The pointers are passed as parameters because a coroutine keeps its parameters in its own
    // frame, while captures would live in the lambda object.
    auto flow = [](XRManagerSettings* m, bool* out) -> Task<> {
        co_await m->InitializeLoader();
        *out = true;
    };
    flow(manager, &done).Forget(flows);
    // InitializeLoader waits for the next frame first, so nothing has finished yet.
    EXPECT_FALSE(done);
    RunFrames(1);
    EXPECT_TRUE(done);
    // The flow ends normally even though the sole loader failed; the missing active loader is the
    // one sign of failure.
    EXPECT_EQ(manager->activeLoader(), nullptr);
    EXPECT_FALSE(manager->isInitializationComplete());
}

TEST_F(XRManagerSettingsTest, MissingSettingsOrManagerAreReportedAsNull) {
    hasManager = false;
    Restart();
    ASSERT_NE(XRGeneralSettings::Instance(), nullptr);
    EXPECT_EQ(XRGeneralSettings::Instance()->Manager(), nullptr);
    // Edited by hand and passed to Initialize directly, since Restart would build its settings
    // anew and lose the change.
    auto s = MakeSettings();
    s.xr.hasGeneralSettings = false;
    Application::Shutdown();
    Application::Initialize(s);
    EXPECT_EQ(XRGeneralSettings::Instance(), nullptr);
}

TEST_F(XRManagerSettingsTest, EyeTextureScaleTakesOnlyPositiveNumbers) {
    EXPECT_FLOAT_EQ(XRSettings::eyeTextureResolutionScale(), 1.0f);
    XRSettings::SetEyeTextureResolutionScale(1.25f);
    EXPECT_FLOAT_EQ(XRSettings::eyeTextureResolutionScale(), 1.25f);
    // Zero, a negative and NaN cover both halves of the range check.
    for (float bad : {0.0f, -1.0f, std::nanf("")}) {
        EXPECT_THROW(XRSettings::SetEyeTextureResolutionScale(bad), ArgumentOutOfRangeException);
    }
    EXPECT_FLOAT_EQ(XRSettings::eyeTextureResolutionScale(), 1.25f);
    // The scale belongs to the run, so a restart brings back the configured 1.0.
    Restart();
    EXPECT_FLOAT_EQ(XRSettings::eyeTextureResolutionScale(), 1.0f);
}

}  // namespace
}  // namespace Smeltry
