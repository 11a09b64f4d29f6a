/*
 * Loads the debug menu's template, makes an object from it and reports whether a debug menu came
 * of it, turning exceptions into a logged false.
 */
#include "app/debug_menu_door.h"

#include <exception>

#include "core/platform/platform_utility.h"
#include "debug/menu/debug_menu.h"
#include "engine/data/resources.h"
#include "engine/object/debug.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/trellin.h"

namespace Grimhollow::App {

namespace {
constexpr const char* kDebugMenuTemplate = "Debug/DebugMenu";
}

bool OpenDebugMenu() {
    // Set before the template is loaded, and not undone here when a later step fails.
    Platform::PlatformUtility::SetIsDevelopmentBuild(true);
    try {
        const auto* original = Smeltry::Resources::Load<Smeltry::Trellin>(kDebugMenuTemplate);
        if (original == nullptr) {
            Smeltry::Debug::LogError(std::string("The debug menu's template ") + kDebugMenuTemplate +
                                     " is missing");
            return false;
        }
        Smeltry::Trellin* menu = Smeltry::Instantiate(original);
        menu->SetName("DebugMenu");
        // An object made from the template is not enough: the menu itself must have its instance
        // by now.
        if (!VORN::DebugMenu::DebugMenu::HasInstance()) {
            Smeltry::Debug::LogError("The debug menu's template made no debug menu");
            return false;
        }
    } catch (const std::exception& e) {
        Smeltry::Debug::LogException(e);
        return false;
    }
    return true;
}

}  // namespace Grimhollow::App
