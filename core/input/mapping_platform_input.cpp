/*
 * Passes start-up's platform-neutral input requests on to the input mapping, translating the
 * platform's controller kinds into the mapping's own. Disabling the keyboard covers every mapping
 * player, while clearing maps addresses one player by id and does nothing when the lookup finds
 * none.
 */
#include "core/input/mapping_platform_input.h"

#include "engine/input/input_mapping.h"
#include "engine/input/mapping_player.h"

namespace Grimhollow::Core::Input {
namespace {

Smeltry::Input::ControllerKind KindOf(Platform::InputControllerKind kind) {
    switch (kind) {
        case Platform::InputControllerKind::Keyboard:
            return Smeltry::Input::ControllerKind::Keyboard;
        case Platform::InputControllerKind::Mouse:
            return Smeltry::Input::ControllerKind::Mouse;
        case Platform::InputControllerKind::Joystick:
            return Smeltry::Input::ControllerKind::Joystick;
        case Platform::InputControllerKind::Custom:
            // Custom shares the return below with any value outside the enumerators. There is no
            // default label, so a compiler can warn when a new kind is not handled.
            break;
    }
    return Smeltry::Input::ControllerKind::Custom;
}

}  // namespace

bool MappingPlatformInput::IsReady() const {
    return Smeltry::Input::InputMapping::IsReady();
}

void MappingPlatformInput::DisableKeyboardController() {
    for (Smeltry::Input::Player* player : Smeltry::Input::InputMapping::Players())
        player->keyboard().SetEnabled(false);
}

void MappingPlatformInput::ClearMapsInCategory(int playerId, int categoryId,
                                               Platform::InputControllerKind kind) {
    if (Smeltry::Input::Player* player = Smeltry::Input::InputMapping::GetPlayer(playerId)) {
        player->ClearMapsInCategory(categoryId, KindOf(kind));
    }
}

}  // namespace Grimhollow::Core::Input
