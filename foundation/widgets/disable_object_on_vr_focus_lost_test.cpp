/*
 * Checks that the target follows a loss of input focus and then its return, each within one frame.
 */
#include "foundation/widgets/disable_object_on_vr_focus_lost.h"

#include <gtest/gtest.h>

#include "engine/scene/trellin.h"
#include "engine/testing/engine_fixture.h"
#include "engine/vendor/vendor_runtime.h"

namespace Grimhollow::Utils {
namespace {

class DisableObjectOnVrFocusLostTest : public Smeltry::Testing::EngineFixture {};

TEST_F(DisableObjectOnVrFocusLostTest, TheTargetIsActiveExactlyWhileTheGameHasInputFocus) {
    auto* hands = Smeltry::Trellin::Create("Hands");
    // The watcher sits on an object of its own, so hiding the hands doesn't also deactivate the
    // component that must show them again.
    auto* watcher = Smeltry::Trellin::Create("Watcher")->AddComponent<DisableObjectOnVrFocusLost>();
    watcher->targetObject = hands;
    Smeltry::VendorRuntime::SetInputFocus(false);
    RunFrames(1);
    EXPECT_FALSE(hands->ActiveSelf());
    Smeltry::VendorRuntime::SetInputFocus(true);
    RunFrames(1);
    EXPECT_TRUE(hands->ActiveSelf());
}

}  // namespace
}  // namespace Grimhollow::Utils
