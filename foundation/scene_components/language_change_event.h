#pragma once

#include "engine/event/event.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"
#include "engine/scene/event_list.h"

namespace Grimhollow::Utils {

// Texts written once from a translation go stale when the player picks another language: the
// scene binds each component's RefreshTranslation here, and every language change calls them.
class LanguageChangeEvent final : public Smeltry::Cogwork {
    SMELTRY_TYPE(LanguageChangeEvent, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<LanguageChangeEvent>& t) {
        t.Field("onLanguageChanged", &LanguageChangeEvent::onLanguageChanged);
    }

    Smeltry::EventList onLanguageChanged;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    Smeltry::Subscription languageChanged;
};

}  // namespace Grimhollow::Utils
