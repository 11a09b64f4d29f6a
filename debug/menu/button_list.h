#pragma once

#include <functional>
#include <string>

#include "engine/event/subscriptions.h"
#include "engine/object/ref.h"
#include "engine/object/type_macro.h"
#include "engine/scene/cogwork.h"

namespace Smeltry {
class Button;
template <class T>
class TypeBuilder;
}  // namespace Smeltry

namespace VORN::DebugMenu {

// A column of buttons cloned from one template, which stays (inactive or not, as authored) in the
// container and is never destroyed by the list.
class ButtonList : public Smeltry::Cogwork {
    SMELTRY_TYPE(ButtonList, Smeltry::Cogwork)
  public:
    static void Describe(Smeltry::TypeBuilder<ButtonList>& t);

    // A clone of the template, last in the container, showing `text` and running `onClick`.
    Smeltry::Button* AddButton(const std::string& text, std::function<void()> onClick);
    // Destroys every row of the container but the template.
    void Clear();

    Smeltry::Ref<Smeltry::Button> actionButtonTemplate;

  private:
    // The rows' click listeners; they go with the rows.
    Smeltry::Subscriptions rowClicks;
};

}  // namespace VORN::DebugMenu
