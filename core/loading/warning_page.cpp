#include "core/platform/warning_page.h"

#include "engine/runtime/time.h"

namespace Grimhollow::Core::Loading {

void WarningPage::Show() {
    shown = true;
    ++showCount;
    shownAt = Smeltry::Time::unscaledTime();
}

Smeltry::Task<> WarningPage::Hide() {
    shown = false;
    co_return;
}

void WarningPagesCollection::SetPages(WarningPage* steamOpenXRFailed, WarningPage* viveOpenXRFailed,
                                      WarningPage* genericXRFailed, WarningPage* controllerConnection,
                                      WarningPage* focusWindow) {
    steamOpenXRFailedPage = steamOpenXRFailed;
    viveOpenXRFailedPage = viveOpenXRFailed;
    genericXRFailedPage = genericXRFailed;
    controllerConnectionPage = controllerConnection;
    focusWindowPage = focusWindow;
}

}  // namespace Grimhollow::Core::Loading
