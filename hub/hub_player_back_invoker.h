#pragma once

#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"

namespace Grimhollow::Hub {

// The back button of the hub's rig. Stands in for the hub room's; the rig only hands it out.
class HubPlayerBackInvoker : public Smeltry::Cogwork {
    SMELTRY_TYPE(HubPlayerBackInvoker, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<HubPlayerBackInvoker>&) {}
};

}  // namespace Grimhollow::Hub
