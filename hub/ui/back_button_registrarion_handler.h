#pragma once

#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"

namespace Smeltry {
class Button;
}

namespace Grimhollow::Hub::UI {

class AbstractHubMenu;

// Wires an on-screen back button to its menu's back action, for as long as both stand.
class BackButonRegistrarionHandler : public Smeltry::Cogwork {
    SMELTRY_TYPE(BackButonRegistrarionHandler, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<BackButonRegistrarionHandler>& t);

    Smeltry::Ref<Smeltry::Button> backButton;
    Smeltry::Ref<AbstractHubMenu> hubMenu;

  protected:
    void Awake() override;
};

}  // namespace Grimhollow::Hub::UI
