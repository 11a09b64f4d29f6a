#pragma once

#include "core/config/vellum_dropdowns.h"
#include "engine/event/event.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"

namespace Smeltry {
class Button;
class Slider;
class Text;
}  // namespace Smeltry

namespace Grimhollow::Gameplay::UI::PauseMenu::Options {

// One of the four volumes: every change of the slider sets its game parameter, stores the volume
// and writes the save file, also while the slider is dragged.
class VolumeSliderOption : public Smeltry::Cogwork {
    SMELTRY_TYPE(VolumeSliderOption, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<VolumeSliderOption>& t);

    Utils::VellumDropdowns::WiseRtpc rtpc;
    Smeltry::Ref<Smeltry::Slider> slider;
    float buttonIncrement = 0.1f;
    Smeltry::Ref<Smeltry::Button> leftButton;
    Smeltry::Ref<Smeltry::Button> rightButton;
    Smeltry::Ref<Smeltry::Text> percentageValueText;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    void SetText(float value);
    void HandleValueChanged(float value);

    Smeltry::Subscription leftClicked;
    Smeltry::Subscription rightClicked;
    Smeltry::Subscription valueChanged;
};

}  // namespace Grimhollow::Gameplay::UI::PauseMenu::Options
