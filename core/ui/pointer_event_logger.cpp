/*
 * Turns five pointer callbacks into lines in the debug log, all built by one shared helper that
 * puts the object's name in front of the action.
 */
#include "core/ui/pointer_event_logger.h"

#include <string>

#include "engine/object/debug.h"
#include "engine/scene/trellin.h"

namespace Grimhollow::Core::UI {

void PointerEventLogger::OnPointerEnter(Smeltry::PointerEventData&) {
    LogEvent("is pointed at");
}

void PointerEventLogger::OnPointerExit(Smeltry::PointerEventData&) {
    LogEvent("is no longer pointed at");
}

void PointerEventLogger::OnPointerDown(Smeltry::PointerEventData&) {
    LogEvent("is pressed");
}

void PointerEventLogger::OnPointerUp(Smeltry::PointerEventData&) {
    LogEvent("is released");
}

void PointerEventLogger::OnPointerClick(Smeltry::PointerEventData&) {
    LogEvent("is clicked");
}

// `what` completes a sentence about the object: for one named "Play", a press logs "Pointer: Play
// is pressed".
void PointerEventLogger::LogEvent(const char* what) {
    Smeltry::Debug::Log("Pointer: " + GetTrellin()->Name() + " " + what);
}

}  // namespace Grimhollow::Core::UI
