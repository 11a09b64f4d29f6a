#pragma once

#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"
#include "engine/ui/event_interfaces.h"

namespace Grimhollow::Core::UI {

// Logs what a pointer does to its UI element: comes onto it, presses, releases, clicks, leaves. For
// example scenes and for watching a menu in the runner's log; a shipped menu needs none.
class PointerEventLogger : public Smeltry::Cogwork,
                           public Smeltry::IPointerEnterHandler,
                           public Smeltry::IPointerExitHandler,
                           public Smeltry::IPointerDownHandler,
                           public Smeltry::IPointerUpHandler,
                           public Smeltry::IPointerClickHandler {
    SMELTRY_TYPE(PointerEventLogger, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<PointerEventLogger>&) {}

    void OnPointerEnter(Smeltry::PointerEventData& eventData) override;
    void OnPointerExit(Smeltry::PointerEventData& eventData) override;
    void OnPointerDown(Smeltry::PointerEventData& eventData) override;
    void OnPointerUp(Smeltry::PointerEventData& eventData) override;
    void OnPointerClick(Smeltry::PointerEventData& eventData) override;

  private:
    void LogEvent(const char* what);
};

}  // namespace Grimhollow::Core::UI
