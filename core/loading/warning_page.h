#pragma once

#include "engine/async/task.h"
#include "engine/reflect/type_registry.h"
#include "engine/runtime/cogwork.h"
#include "engine/runtime/ref.h"

namespace Grimhollow::Core::Loading {

// A page of the core scene that start-up shows while it waits. This one only keeps whether it is
// shown and since when; its fades and texts are drawn by the loading-screen room.
class WarningPage : public Smeltry::Cogwork {
    SMELTRY_TYPE(WarningPage, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<WarningPage>&) {}

    void Show();
    Smeltry::Task<> Hide();

    bool IsShown() const { return shown; }
    int ShowCount() const { return showCount; }
    // Unscaled time of the last Show.
    float ShownAt() const { return shownAt; }

  private:
    bool shown = false;
    int showCount = 0;
    float shownAt = 0.0f;
};

class WarningPagesCollection : public Smeltry::Cogwork {
    SMELTRY_TYPE(WarningPagesCollection, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<WarningPagesCollection>& t) {
        t.Field("steamOpenXRFailedPage", &WarningPagesCollection::steamOpenXRFailedPage);
        t.Field("viveOpenXRFailedPage", &WarningPagesCollection::viveOpenXRFailedPage);
        t.Field("genericXRFailedPage", &WarningPagesCollection::genericXRFailedPage);
        t.Field("controllerConnectionPage", &WarningPagesCollection::controllerConnectionPage);
        t.Field("focusWindowPage", &WarningPagesCollection::focusWindowPage);
    }

    const Smeltry::Ref<WarningPage>& SteamOpenXRFailedPage() const { return steamOpenXRFailedPage; }
    const Smeltry::Ref<WarningPage>& ViveOpenXRFailedPage() const { return viveOpenXRFailedPage; }
    const Smeltry::Ref<WarningPage>& GenericXRFailedPage() const { return genericXRFailedPage; }
    const Smeltry::Ref<WarningPage>& ControllerConnectionPage() const { return controllerConnectionPage; }
    const Smeltry::Ref<WarningPage>& FocusWindowPage() const { return focusWindowPage; }

    void SetPages(WarningPage* steamOpenXRFailed, WarningPage* viveOpenXRFailed, WarningPage* genericXRFailed,
                  WarningPage* controllerConnection, WarningPage* focusWindow);

  private:
    Smeltry::Ref<WarningPage> steamOpenXRFailedPage;
    Smeltry::Ref<WarningPage> viveOpenXRFailedPage;
    Smeltry::Ref<WarningPage> genericXRFailedPage;
    Smeltry::Ref<WarningPage> controllerConnectionPage;
    Smeltry::Ref<WarningPage> focusWindowPage;
};

}  // namespace Grimhollow::Core::Loading
