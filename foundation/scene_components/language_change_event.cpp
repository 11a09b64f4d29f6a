/*
 * Relays the manager's language change to onLanguageChanged; the callback captures this, so
 * OnDestroy must end the subscription.
 */
#include "foundation/scene_components/language_change_event.h"

#include "engine/localization/localization_manager.h"

namespace Grimhollow::Utils {

void LanguageChangeEvent::Awake() {
    languageChanged =
        Smeltry::LocalizationManager::LanguageChanged().Add(this, [this] { onLanguageChanged.Invoke(); });
}

void LanguageChangeEvent::OnDestroy() {
    languageChanged.Unsubscribe();
}

}  // namespace Grimhollow::Utils
