#include "hub/loadout/loadout_previewer_button.h"

namespace Grimhollow::Hub {

void LoadoutPreviewerButton::Describe(Smeltry::TypeBuilder<LoadoutPreviewerButton>& /*t*/) {}

}  // namespace Grimhollow::Hub
