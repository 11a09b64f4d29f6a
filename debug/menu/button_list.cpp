/*
 * Fills a menu column by cloning a template button next to itself, and empties it back to that
 * template. Both methods take the template's parent as the container, so the template reference is
 * the one thing the scene has to set. Adding without a template throws, while clearing without one
 * does nothing. Since adding appends, a caller that refills the column clears it first.
 */
#include "debug/menu/button_list.h"

#include <vector>

#include "engine/object/exceptions.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/transform.h"
#include "engine/scene/trellin.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace VORN::DebugMenu {

void ButtonList::Describe(Smeltry::TypeBuilder<ButtonList>& t) {
    t.Field("actionButtonTemplate", &ButtonList::actionButtonTemplate);
}

Smeltry::Button* ButtonList::AddButton(const std::string& text, std::function<void()> onClick) {
    Smeltry::Button* buttonTemplate = actionButtonTemplate.Get();
    if (buttonTemplate == nullptr)
        throw Smeltry::NullReferenceException("The button list has no button template");
    Smeltry::Button* row = Smeltry::Instantiate(buttonTemplate, buttonTemplate->GetTransform()->Parent());
    rowClicks.Add(row->onClick.Add(row, std::move(onClick)));
    if (auto* label = row->GetTrellin()->GetComponentInChildren<Smeltry::Text>(true)) label->SetText(text);
    // A clone of an inactive template starts inactive too, so the row is switched on explicitly.
    row->GetTrellin()->SetActive(true);
    return row;
}

void ButtonList::Clear() {
    Smeltry::Button* buttonTemplate = actionButtonTemplate.Get();
    if (buttonTemplate == nullptr) return;
    Smeltry::Transform* container = buttonTemplate->GetTransform()->Parent();
    if (container == nullptr) return;
    // Collected first, because destroying during the index walk would shift the children: with the
    // template, A and B, removing A at 1 moves B to 1 and the walk goes on at 2.
    std::vector<Smeltry::Trellin*> rows;
    for (int i = 0; i < container->ChildCount(); ++i) {
        Smeltry::Trellin* child = container->GetChild(i)->GetTrellin();
        if (child != buttonTemplate->GetTrellin()) rows.push_back(child);
    }
    // Immediately, so that the container lists the new rows only when a folder is displayed again.
    for (Smeltry::Trellin* row : rows) Smeltry::Object::DestroyImmediate(row);
    rowClicks.Clear();
}

}  // namespace VORN::DebugMenu
