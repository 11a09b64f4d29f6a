#pragma once

#include "engine/event/event.h"

namespace VORN::DebugMenu {

// Something that asks for the debug menu: the menu shows itself whenever the event is raised.
class IDebugMenuSummoner {
  public:
    virtual ~IDebugMenuSummoner() = default;
    virtual Smeltry::Event<>& OnSummonRequested() = 0;
};

}  // namespace VORN::DebugMenu
