#pragma once

#include <memory>
#include <string>

#include "engine/async/task.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"
#include "engine/ui/text.h"
#include "foundation/tween/abstract_animation.h"

namespace Grimhollow::Core::Loading {

// A world-space page of the core scene that start-up shows while it waits (controller missing,
// window out of focus, XR failed). Shown, it fades in after a delay while dots cycle after its
// animated text; hidden, it fades out. It starts invisible.
class WarningPage : public Smeltry::Cogwork {
    SMELTRY_TYPE(WarningPage, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<WarningPage>& t) {
        t.Field("stationaryText", &WarningPage::stationaryText);
        t.Field("animatedText", &WarningPage::animatedText);
        t.Field("showDelay", &WarningPage::showDelay);
        t.Field("disableIdleAnimationOnText", &WarningPage::disableIdleAnimationOnText);
        t.Field("connectingLocalizedText", &WarningPage::connectingLocalizedText);
    }

    Smeltry::Text* StationaryText() const { return stationaryText.Get(); }

    void Show();
    // Fades the page out over half a second and completes then; a page that never got to fade in
    // vanishes at once.
    Smeltry::Task<> Hide();
    // Takes the animated text's base text from the current translation of its term.
    void RefreshTranslation();

    // Whether the page was shown and not hidden since, and how often it was shown.
    bool IsShown() const { return shown; }
    int ShowCount() const { return showCount; }

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    Smeltry::Ref<Smeltry::Text> stationaryText;
    Smeltry::Ref<Smeltry::Text> animatedText;
    float showDelay = 2.0f;
    bool disableIdleAnimationOnText = false;
    // The localisation term of the animated text's base text.
    std::string connectingLocalizedText;
    std::shared_ptr<VORN::Tween::AbstractAnimation> showAnimation;
    std::shared_ptr<VORN::Tween::AbstractAnimation> idleAnimation;
    std::shared_ptr<VORN::Tween::AbstractAnimation> hideAnimation;
    std::string originalText;
    bool shown = false;
    int showCount = 0;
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
