#pragma once

#include "core/platform/platform_input.h"

namespace Grimhollow::Core::Input {

// Start-up's view of the input-mapping facility: ready once the facility runs; the keyboard and the
// debug maps are switched off on every player.
class MappingPlatformInput final : public Platform::IPlatformInput {
  public:
    bool IsReady() const override;
    void DisableKeyboardController() override;
    void ClearMapsInCategory(int playerId, int categoryId, Platform::InputControllerKind kind) override;
    // A headset has no keyboard, and the facility's keyboard is switched off at start-up.
    bool GetEscapeKeyUp() const override { return false; }
};

}  // namespace Grimhollow::Core::Input
