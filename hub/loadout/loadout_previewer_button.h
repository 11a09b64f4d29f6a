#pragma once

#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"

namespace Grimhollow::Hub {

// The launch panel's preview of the equipped loadout, which doubles as the way to the loadout menu.
// Here it only keeps whether the panel has it running.
class LoadoutPreviewerButton : public Smeltry::Cogwork {
    SMELTRY_TYPE(LoadoutPreviewerButton, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<LoadoutPreviewerButton>& t);

    void Init() { isRunning = true; }
    void Stop() { isRunning = false; }
    bool IsRunning() const { return isRunning; }

  private:
    bool isRunning = false;
};

}  // namespace Grimhollow::Hub
