#pragma once

#include <string>

#include "engine/math/color.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/render/sprite.h"
#include "engine/scene/cogwork.h"

namespace Smeltry {
class Image;
class Text;
}  // namespace Smeltry

namespace Grimhollow::Core::UI {

// The shared look of the menus' buttons: a frame sprite, an optional main graphic and a label whose
// colour, sprite and text follow the button's state. The buttons call ToNormal, ToHighlighted and
// ToPressed; the setters only change what the next of those shows.
class GrimhollowMenuButtonVisualizer : public Smeltry::Cogwork {
    SMELTRY_TYPE(GrimhollowMenuButtonVisualizer, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<GrimhollowMenuButtonVisualizer>& t);

    Smeltry::Image* MainGraphic() const { return mainGraphic.Get(); }
    Smeltry::Image* Frame() const { return frame.Get(); }
    Smeltry::Sprite* DefaultSprite() const { return defaultSprite.Get(); }
    void SetDefaultSprite(Smeltry::Sprite* value) { defaultSprite = Smeltry::Ref<Smeltry::Sprite>(value); }
    Smeltry::Sprite* HoverSprite() const { return hoverSprite.Get(); }
    void SetHoverSprite(Smeltry::Sprite* value) { hoverSprite = Smeltry::Ref<Smeltry::Sprite>(value); }
    const Smeltry::Color& DefaultTextColor() const { return defaultTextColor; }
    void SetDefaultTextColor(const Smeltry::Color& value) { defaultTextColor = value; }
    const Smeltry::Color& HoverTextColor() const { return hoverTextColor; }
    void SetHoverTextColor(const Smeltry::Color& value) { hoverTextColor = value; }
    const std::string& DefaultText() const { return defaultText; }
    void SetDefaultText(std::string value) { defaultText = std::move(value); }
    const std::string& HoverText() const { return hoverText; }
    void SetHoverText(std::string value) { hoverText = std::move(value); }

    void ToNormal();
    void ToHighlighted();
    // The text stays as it is: a press only drops the hover look.
    void ToPressed();
    // Re-reads both labels from the "Menus/" table (when both ids are set) and shows the default
    // one. Meant for the language-change notification.
    void RefreshTranslation();

    Smeltry::Ref<Smeltry::Image> mainGraphic;
    Smeltry::Ref<Smeltry::Image> frame;
    Smeltry::Ref<Smeltry::Text> buttonText;
    Smeltry::Ref<Smeltry::Sprite> defaultSprite;
    Smeltry::Ref<Smeltry::Sprite> hoverSprite;
    Smeltry::Color defaultTextColor = Smeltry::Color::white();
    Smeltry::Color hoverTextColor = Smeltry::Color::white();
    std::string defaultText;
    std::string hoverText;
    bool localiseTextOnAwake = true;
    std::string defaultTextLocalizedId;
    std::string hoverTextLocalizedId;

  protected:
    void Awake() override;

  private:
    void Show(const Smeltry::Color& textColor, Smeltry::Sprite* frameSprite, bool showMainGraphic,
              const std::string* text);
};

}  // namespace Grimhollow::Core::UI
