#include "core/ui/grimhollow_menu_button_visualizer.h"

#include "engine/localization/localization_manager.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace Grimhollow::Core::UI {

namespace {

std::string MenuTranslation(const std::string& id) {
    return Smeltry::LocalizationManager::GetTranslation("Menus/" + id);
}

}  // namespace

void GrimhollowMenuButtonVisualizer::Describe(Smeltry::TypeBuilder<GrimhollowMenuButtonVisualizer>& t) {
    t.Field("mainGraphic", &GrimhollowMenuButtonVisualizer::mainGraphic);
    t.Field("frame", &GrimhollowMenuButtonVisualizer::frame);
    t.Field("buttonText", &GrimhollowMenuButtonVisualizer::buttonText);
    t.Field("defaultSprite", &GrimhollowMenuButtonVisualizer::defaultSprite);
    t.Field("hoverSprite", &GrimhollowMenuButtonVisualizer::hoverSprite);
    t.Field("defaultTextColor", &GrimhollowMenuButtonVisualizer::defaultTextColor);
    t.Field("hoverTextColor", &GrimhollowMenuButtonVisualizer::hoverTextColor);
    t.Field("defaultText", &GrimhollowMenuButtonVisualizer::defaultText);
    t.Field("hoverText", &GrimhollowMenuButtonVisualizer::hoverText);
    t.Field("localiseTextOnAwake", &GrimhollowMenuButtonVisualizer::localiseTextOnAwake);
    t.Field("defaultTextLocalizedId", &GrimhollowMenuButtonVisualizer::defaultTextLocalizedId);
    t.Field("hoverTextLocalizedId", &GrimhollowMenuButtonVisualizer::hoverTextLocalizedId);
}

void GrimhollowMenuButtonVisualizer::Awake() {
    // Both ids name the default label on purpose: a localised menu button reads the same in every
    // state, and buttons that want two labels write them in code.
    defaultTextLocalizedId = defaultText;
    hoverTextLocalizedId = defaultText;
    if (localiseTextOnAwake) {
        defaultText = MenuTranslation(defaultTextLocalizedId);
        hoverText = MenuTranslation(hoverTextLocalizedId);
    }
    ToNormal();
}

void GrimhollowMenuButtonVisualizer::ToNormal() {
    Show(defaultTextColor, defaultSprite.Get(), false, &defaultText);
}

void GrimhollowMenuButtonVisualizer::ToHighlighted() {
    Smeltry::Image* main = mainGraphic.Get();
    Show(hoverTextColor, hoverSprite.Get(), main != nullptr && main->sprite() != nullptr, &hoverText);
}

void GrimhollowMenuButtonVisualizer::ToPressed() {
    Show(defaultTextColor, defaultSprite.Get(), false, nullptr);
}

void GrimhollowMenuButtonVisualizer::RefreshTranslation() {
    if (defaultTextLocalizedId.empty() || hoverTextLocalizedId.empty()) return;
    defaultText = MenuTranslation(defaultTextLocalizedId);
    hoverText = MenuTranslation(hoverTextLocalizedId);
    if (Smeltry::Text* label = buttonText.Get()) label->SetText(defaultText);
}

// The main graphic is optional in the menus' content, and a label or frame may be left out of a
// button too: whatever is missing is simply not drawn.
void GrimhollowMenuButtonVisualizer::Show(const Smeltry::Color& textColor, Smeltry::Sprite* frameSprite,
                                          bool showMainGraphic, const std::string* text) {
    if (Smeltry::Text* label = buttonText.Get()) {
        label->SetColor(textColor);
        if (text != nullptr) label->SetText(*text);
    }
    if (Smeltry::Image* frameImage = frame.Get()) frameImage->SetSprite(frameSprite);
    if (Smeltry::Image* main = mainGraphic.Get()) main->SetEnabled(showMainGraphic);
}

}  // namespace Grimhollow::Core::UI
