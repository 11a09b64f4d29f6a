/*
 * Shows the lines of one category from a shared store in a text component. While the behaviour is
 * enabled, its Update reads the cycle button, redraws a visible text and then empties the store,
 * so a redraw shows just the lines gathered since the previous Update. The behaviour and its text
 * have separate enabled flags: toggling the canvas switches the text, while Start switches off the
 * behaviour.
 */
#include "debug/debug_canvas.h"

#include "core/input/input_consumer.h"
#include "core/input/mapwright_consts.h"
#include "debug/menu/debug_menu.h"
#include "debug/menu/debug_menu_actions_page.h"
#include "engine/reflect/type_registry.h"
#include "engine/ui/text.h"
#include "foundation/utils/index_util.h"

namespace Grimhollow::Debug {

DebugCanvas& DebugCanvas::Instance() {
    static DebugCanvas instance;
    return instance;
}

void DebugCanvas::Log(const std::string& /*category*/, const std::string& /*message*/) {}

void DebugCanvas::ClearLogs() {
    for (auto& [category, lines] : LogBuffer) lines.clear();
}

void DebugCanvasBehaviour::Describe(Smeltry::TypeBuilder<DebugCanvasBehaviour>& t) {
    t.Field("inputConsumer", &DebugCanvasBehaviour::inputConsumer);
    t.Field("logText", &DebugCanvasBehaviour::logText);
    t.Method("Next", &DebugCanvasBehaviour::Next);
    t.Method("Previous", &DebugCanvasBehaviour::Previous);
    t.Method("ToggleDebugCanvas", &DebugCanvasBehaviour::ToggleDebugCanvas);
}

int DebugCanvasBehaviour::CategoryCount() const {
    return static_cast<int>(DebugCanvas::Instance().Categories.size());
}

void DebugCanvasBehaviour::Start() {
    SetEnabled(false);
}

void DebugCanvasBehaviour::Update() {
    Smeltry::Text* text = logText.Get();
    // A hidden text is neither cycled nor redrawn, but the lines are still cleared below, so no
    // backlog builds up while it is hidden.
    if (text != nullptr && text->Enabled()) {
        const auto* consumer = inputConsumer.Get();
        if (consumer != nullptr &&
            consumer->GetButtonDown(Core::Input::MapwrightConsts::Actions::Debug::CYCLEDEBUGCANVAS))
            Next();
        Redraw();
    }
    // Has to come after Redraw, which would otherwise find empty categories.
    DebugCanvas::Instance().ClearLogs();
}

void DebugCanvasBehaviour::Redraw() {
    Smeltry::Text* text = logText.Get();
    if (text == nullptr) return;
    const DebugCanvas& canvas = DebugCanvas::Instance();
    if (canvas.Categories.empty()) {
        text->SetText(kNoLogsText);
        return;
    }
    // The public category list can shrink after the index was last stepped. The remainder keeps
    // the access in range: index 4 with 3 categories left shows 4 % 3 = 1, and the stored index
    // stays 4.
    const std::string& category =
        canvas.Categories[static_cast<std::size_t>(categoryIndex) % canvas.Categories.size()];
    std::string shown = category + "\n";
    // A category without an entry in the buffer is shown as its name alone. Looking it up with
    // find adds no entry.
    if (const auto it = canvas.LogBuffer.find(category); it != canvas.LogBuffer.end()) {
        for (const std::string& line : it->second) shown += line + "\r\n";
    }
    text->SetText(std::move(shown));
}

// With no category there is nothing to step through (the index helper refuses an empty list).
void DebugCanvasBehaviour::Next() {
    if (CategoryCount() == 0) return;
    Tarsk::Utils::IndexUtil::Increment(categoryIndex, CategoryCount(), true);
}

void DebugCanvasBehaviour::Previous() {
    if (CategoryCount() == 0) return;
    Tarsk::Utils::IndexUtil::Decrement(categoryIndex, CategoryCount(), true);
}

void DebugCanvasBehaviour::ToggleDebugCanvas() {
    if (Smeltry::Text* text = logText.Get()) text->SetEnabled(!text->Enabled());
}

void DebugCanvasBehaviour::OnDestroy() {
    // The menu may already be gone during shutdown, so its existence is checked before Instance is
    // called.
    if (!VORN::DebugMenu::DebugMenu::HasInstance()) return;
    auto& menu = VORN::DebugMenu::DebugMenu::Instance();
    // Nothing adds the button yet; scene data may.
    if (menu.actionsPage && menu.actionsPage->ButtonPathExists(kToggleButtonPath))
        menu.RemoveButton(kToggleButtonPath);
}

}  // namespace Grimhollow::Debug
