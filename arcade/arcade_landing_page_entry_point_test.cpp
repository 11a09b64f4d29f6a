#include "arcade/arcade_landing_page_entry_point.h"

#include <gtest/gtest.h>

#include <memory>

#include "arcade/arcade_test_support.h"
#include "core/loading/landing_page_scene.h"
#include "engine/scene/object_queries.h"
#include "engine/scene/transform.h"
#include "engine/scene/trellin.h"
#include "engine/ui/canvas_group.h"

namespace Grimhollow::Arcade {
namespace {

struct LandingCase {
    bool cameThroughTheEntrance;
    bool logos;
};

// The bundled arcade landing page, loaded as the landing-page loader loads it in arcade mode.
class ArcadeLandingPageEntryPointTest : public Testing::ArcadeContentFixture,
                                        public ::testing::WithParamInterface<LandingCase> {};

TEST_P(ArcadeLandingPageEntryPointTest, PlaysTheLogosOnlyForARunThatDidNotComeThroughTheEntrance) {
    const LandingCase& c = GetParam();
    Save::ArcadeModeSessionData& held = StartRun();
    held.SetSkipSplashScreen(c.cameThroughTheEntrance);
    auto outcome = std::make_shared<Core::Loading::Testing::Outcome>();
    Core::Loading::Testing::Drive(Core::Loading::LandingPageScene::LoadAsync({}), outcome).Forget(flows);
    bool logoSeen = false;
    const auto waiting = [&logoSeen] {
        if (Smeltry::Trellin* splash = Smeltry::Trellin::Find("Splash"))
            if (Smeltry::Transform* logo = splash->GetTransform()->Find("StudioLogo"))
                if (const auto* group = logo->GetTrellin()->GetComponent<Smeltry::CanvasGroup>())
                    logoSeen = logoSeen || group->alpha() > 0.0f;
        const auto* page = Smeltry::FindObjectOfType<ArcadeLandingPageEntryPoint>();
        return page != nullptr && page->IsReceivingInput();
    };
    ASSERT_TRUE(RunUntil(waiting, 72 * 30)) << ::testing::PrintToString(log.Errors());
    EXPECT_EQ(logoSeen, c.logos);
    EXPECT_TRUE(log.Contains(ArcadeLandingPageEntryPoint::kWaitingMessage));
    // A fresh run, whose later landings skip the logos.
    Save::ArcadeModeSessionData& fresh = Run();
    EXPECT_NE(&fresh, &held);
    EXPECT_TRUE(fresh.IsArcadeMode());
    EXPECT_TRUE(fresh.SkipSplashScreen());
    EXPECT_FALSE(Smeltry::FindObjectOfType<ArcadeLandingPageEntryPoint>()->ShouldStartGame());
}

INSTANTIATE_TEST_SUITE_P(Arrivals, ArcadeLandingPageEntryPointTest,
                         ::testing::Values(LandingCase{false, true}, LandingCase{true, false}));

}  // namespace
}  // namespace Grimhollow::Arcade
