#pragma once

#include "engine/object/ref.h"
#include "engine/object/type_macro.h"
#include "engine/scene/cogwork.h"

namespace Smeltry {
class SpriteRenderer;
class Text;
template <class T>
class TypeBuilder;
}  // namespace Smeltry

namespace Grimhollow::Hub {

// Shows a hub character's button prompt while the player aims at it.
class NpcAimFeedback : public Smeltry::Cogwork {
    SMELTRY_TYPE(NpcAimFeedback, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<NpcAimFeedback>& t);
    void HandleBeginFocus();
    void HandleEndFocus();

    Smeltry::Ref<Smeltry::SpriteRenderer> buttonPrompt;
    Smeltry::Ref<Smeltry::Text> textPrompt;

  private:
    void Show(bool shown);
};

}  // namespace Grimhollow::Hub
