/*
 * Adds one debug menu button per configured height once the scene reports that it is initialised,
 * and moves its own object to the height that is clicked. Awake registers for that broadcast.
 * OnDestroy rebuilds the button paths from the same list, so the heights must not change between
 * adding and removing.
 */
#include "debug/debug_player_head_height_calibrator.h"

#include "debug/menu/debug_menu.h"
#include "engine/object/exceptions.h"
#include "engine/object/formatting.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/transform.h"
#include "foundation/scenes/scene_broadcaster.h"

namespace Grimhollow::Debug {

void DebugPlayerHeadHeightCalibrator::Describe(Smeltry::TypeBuilder<DebugPlayerHeadHeightCalibrator>& t) {
    t.Field("playerHeights", &DebugPlayerHeadHeightCalibrator::playerHeights);
}

std::string DebugPlayerHeadHeightCalibrator::ButtonPath(float playerHeight) {
    // The path is also the key for removal. Two heights with the same text would collide, since
    // the menu refuses a path it already has.
    return std::string(kFolder) + Smeltry::Formatting::RoundTrip(playerHeight * 100.0f) + "cm";
}

void DebugPlayerHeadHeightCalibrator::Awake() {
    Tarsk::Utils::SceneBroadcaster::RegisterReceiver(this);
}

void DebugPlayerHeadHeightCalibrator::HandleSceneInitialized() {
    auto& menu = VORN::DebugMenu::DebugMenu::Instance();
    // A button can outlast this object, so it holds a ref and checks it on each click instead of
    // keeping a bare pointer.
    const Smeltry::Ref<DebugPlayerHeadHeightCalibrator> self(this);
    // Set before the loop, so that if AddButton throws halfway, OnDestroy still removes the
    // buttons added until then.
    buttonsAdded = true;
    for (const float height : playerHeights) {
        menu.AddButton(ButtonPath(height), [self, height] {
            if (auto* calibrator = self.Get()) calibrator->SetHeight(height);
        });
    }
}

void DebugPlayerHeadHeightCalibrator::SetHeight(float playerHeight) {
    GetTransform()->SetLocalPosition({0.0f, playerHeight, 0.0f});
}

void DebugPlayerHeadHeightCalibrator::OnDestroy() {
    if (!buttonsAdded || !VORN::DebugMenu::DebugMenu::HasInstance()) return;
    auto& menu = VORN::DebugMenu::DebugMenu::Instance();
    for (const float height : playerHeights) {
        // A path another owner already took away is no fault while the scene goes.
        try {
            menu.RemoveButton(ButtonPath(height));
        } catch (const Smeltry::InvalidOperationException&) {
        }
    }
}

}  // namespace Grimhollow::Debug
