#pragma once

#include "engine/event/event.h"
#include "engine/reflect/type_registry.h"
#include "engine/runtime/cogwork.h"

namespace Grimhollow::Gameplay::UI::Options {

// The options menu's root panel. Stands in for the options room's: it opens nothing yet.
class RootOptionsMenu : public Smeltry::Cogwork {
    SMELTRY_TYPE(RootOptionsMenu, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<RootOptionsMenu>&) {}

    void Show(Smeltry::Action onBack) { (void)onBack; }
    void SetCreditsButtonEnabled(bool enabled) { (void)enabled; }
    void SetMemoriesButtonEnabled(bool enabled) { (void)enabled; }
    void SetVideoButtonEnabled(bool enabled) { (void)enabled; }
};

}  // namespace Grimhollow::Gameplay::UI::Options
