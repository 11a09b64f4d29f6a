/*
 * Checks the vendor runtime's starting state, its change events and its clamping. Each test relies
 * on the fixture having initialized the application with the settings built here.
 */
#include "engine/vendor/vendor_runtime.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/testing/engine_fixture.h"
#include "engine/vendor/vendor_settings.h"

namespace Smeltry {
namespace {

class VendorRuntimeTest : public Testing::EngineFixture {
  protected:
    ApplicationSettings MakeSettings() const override {
        auto s = EngineFixture::MakeSettings();
        // Differs from the default of 9, so reading 8 proves that the settings reached the
        // runtime.
        s.vendor.headsetType = static_cast<int>(SystemHeadsetType::Quest);
        return s;
    }
};

TEST_F(VendorRuntimeTest, StartsFromTheSettings) {
    EXPECT_EQ(VendorRuntime::GetSystemHeadsetType(), 8);
    EXPECT_TRUE(VendorRuntime::userPresent());
    EXPECT_TRUE(VendorRuntime::hasInputFocus());
    EXPECT_FALSE(VendorRuntime::shouldRecenter());
    EXPECT_EQ(VendorRuntime::GetFixedFoveationLevel(), 0);
}

TEST_F(VendorRuntimeTest, PresenceAndFocusAnnounceOnlyChanges) {
    std::vector<bool> focus, presence;
    auto a = VendorRuntime::InputFocusChanged().Add([&](bool v) { focus.push_back(v); });
    auto b = VendorRuntime::UserPresenceChanged().Add([&](bool v) { presence.push_back(v); });
    // Focus starts out true, so this call is silent, as is the repeated false below. Four calls
    // therefore leave two entries, false and true.
    VendorRuntime::SetInputFocus(true);
    VendorRuntime::SetInputFocus(false);
    VendorRuntime::SetInputFocus(false);
    VendorRuntime::SetInputFocus(true);
    VendorRuntime::SetUserPresent(false);
    EXPECT_EQ(focus, (std::vector<bool>{false, true}));
    EXPECT_EQ(presence, (std::vector<bool>{false}));
    EXPECT_FALSE(VendorRuntime::userPresent());

    Application::Shutdown();
    Application::Initialize(MakeSettings());
    // The restart set focus back to true, which makes this a real change: a surviving listener
    // would add a third entry.
    VendorRuntime::SetInputFocus(false);
    EXPECT_EQ(focus.size(), 2u) << "listeners of the last run are gone";
    EXPECT_TRUE(VendorRuntime::userPresent());
}

TEST_F(VendorRuntimeTest, FoveationIsClampedToItsLevels) {
    // Pairs of level set and level read back: 7 falls to 4 and -2 rises to 0.
    const std::pair<int, int> cases[] = {{3, 3}, {4, 4}, {7, 4}, {-2, 0}};
    for (const auto& [set, read] : cases) {
        VendorRuntime::SetFixedFoveationLevel(set);
        EXPECT_EQ(VendorRuntime::GetFixedFoveationLevel(), read) << set;
    }
}

}  // namespace
}  // namespace Smeltry
