#pragma once

#include <any>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/event/event.h"
#include "engine/math/color.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"

namespace Smeltry {
class Button;
class Image;
class Sprite;
class Text;
}  // namespace Smeltry

namespace Grimhollow::Gameplay::UI::PauseMenu::Options {

// The left/right stepper of a selector row: a fixed list of values, wrapping at both ends, each step
// showing the new value and handing it to the row.
class OptionSelector : public Smeltry::Cogwork {
    SMELTRY_TYPE(OptionSelector, Smeltry::Cogwork)

  public:
    // How a selector shows values of one type.
    template <class T>
    struct GuiConfig {
        bool ShowText = false;
        bool ShowBackground = false;
        bool ChangeBackgroundColor = false;
        bool ChangeBackgroundSprite = false;
        bool GetTranslation = true;
        std::function<std::string(const T&)> GetText;
        std::function<Smeltry::Color(const T&)> GetBackgroundColor;
        std::function<Smeltry::Sprite*(const T&)> GetBackgroundSprite;
    };

    static void Describe(Smeltry::TypeBuilder<OptionSelector>& t);

    // Replaces the list and the row's callback and shows the value at the index kept from before
    // (clamped into a shorter list). An empty list is refused: a stepper needs something to show.
    template <class T>
    void Init(const GuiConfig<T>& guiConfig, std::function<void(T)> applyOption, std::vector<T> options);

    // Moves to the last value equal to `value` and shows it, never applying it. Nothing before Init;
    // a value not in the list keeps the current one.
    template <class T>
    void SetCurrent(const T& value) {
        SetCurrentAny(std::any(value));
    }

    void SetCurrent(const std::any& value) { SetCurrentAny(value); }

    void RefreshTranslation();
    // Shown as given, untranslated, in place of the current value until the selection changes, so
    // that the selector's own refresh when it is shown again keeps it.
    void SetText(const std::string& text);
    void SetOptionBackgroundColor(const Smeltry::Color& color);

    void StepRight();
    void StepLeft();

    bool IsInitialised() const { return currentOptionCount > 0; }
    int CurrentIndex() const { return currentIndex; }
    int CurrentOptionCount() const { return currentOptionCount; }

    Smeltry::Ref<Smeltry::Button> leftButton;
    Smeltry::Ref<Smeltry::Button> rightButton;
    Smeltry::Ref<Smeltry::Text> optionText;
    Smeltry::Ref<Smeltry::Image> optionBackground;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    void SetCurrentAny(const std::any& value);
    void UpdateGui();
    void Apply();

    int currentOptionCount = 0;
    std::vector<std::any> currentOptions;
    std::function<bool(const std::any&, const std::any&)> equals;
    std::function<void(const std::any&)> onApplyOptionCallback;
    int currentIndex = 0;
    std::optional<std::string> shownInstead;
    bool showText = false;
    bool showBackground = false;
    bool changeBackgroundColor = false;
    bool changeBackgroundSprite = false;
    bool getTranslation = true;
    std::function<std::string(const std::any&)> getText;
    std::function<Smeltry::Color(const std::any&)> getBackgroundColor;
    std::function<Smeltry::Sprite*(const std::any&)> getBackgroundSprite;
    Smeltry::Subscription leftClicked;
    Smeltry::Subscription rightClicked;
};

template <class T>
void OptionSelector::Init(const GuiConfig<T>& guiConfig, std::function<void(T)> applyOption,
                          std::vector<T> options) {
    if (options.empty()) return;
    showText = guiConfig.ShowText;
    showBackground = guiConfig.ShowBackground;
    changeBackgroundColor = guiConfig.ChangeBackgroundColor;
    changeBackgroundSprite = guiConfig.ChangeBackgroundSprite;
    getTranslation = guiConfig.GetTranslation;
    getText = nullptr;
    getBackgroundColor = nullptr;
    getBackgroundSprite = nullptr;
    if (guiConfig.GetText) {
        getText = [f = guiConfig.GetText](const std::any& v) { return f(std::any_cast<const T&>(v)); };
    }
    if (guiConfig.GetBackgroundColor) {
        getBackgroundColor = [f = guiConfig.GetBackgroundColor](const std::any& v) {
            return f(std::any_cast<const T&>(v));
        };
    }
    if (guiConfig.GetBackgroundSprite) {
        getBackgroundSprite = [f = guiConfig.GetBackgroundSprite](const std::any& v) {
            return f(std::any_cast<const T&>(v));
        };
    }
    currentOptions.clear();
    for (auto&& option : options) currentOptions.emplace_back(T(std::move(option)));
    currentOptionCount = static_cast<int>(currentOptions.size());
    equals = [](const std::any& a, const std::any& b) {
        const T* left = std::any_cast<T>(&a);
        const T* right = std::any_cast<T>(&b);
        return left != nullptr && right != nullptr && *left == *right;
    };
    onApplyOptionCallback = [apply = std::move(applyOption)](const std::any& v) {
        if (apply) apply(std::any_cast<const T&>(v));
    };
    if (currentIndex >= currentOptionCount) currentIndex = currentOptionCount - 1;
    shownInstead.reset();
    UpdateGui();
}

}  // namespace Grimhollow::Gameplay::UI::PauseMenu::Options
