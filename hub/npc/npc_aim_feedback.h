#pragma once

#include "core/sensors/aim_target.h"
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

// Shows a hub character's button prompt while the player aims at it: the character's AimTarget
// tells it when the aim rests on the character and when it leaves.
class NpcAimFeedback : public Smeltry::Cogwork, public Gameplay::Sensors::AimTarget::IAimFeedbackReceiver {
    SMELTRY_TYPE(NpcAimFeedback, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<NpcAimFeedback>& t);
    void HandleBeginFocus() override;
    void HandleEndFocus() override;

    Smeltry::Ref<Smeltry::SpriteRenderer> buttonPrompt;
    Smeltry::Ref<Smeltry::Text> textPrompt;

  private:
    void Show(bool shown);
};

}  // namespace Grimhollow::Hub
