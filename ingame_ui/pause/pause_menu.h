#pragma once

#include "engine/event/event.h"
#include "engine/reflect/type_registry.h"
#include "engine/runtime/cogwork.h"
#include "engine/runtime/ref.h"

namespace Grimhollow::Gameplay::UI::PauseMenu {

// The process-wide pause menu, as the rigs use it. Stands in for the menu room's: it only tells its
// listeners that the game resumes, with the playing rig active again and before time goes on.
class PauseMenu : public Smeltry::Cogwork {
    SMELTRY_TYPE(PauseMenu, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<PauseMenu>&) {}
    static PauseMenu* Instance() { return instance.Get(); }

    void Resume() { OnResume.Invoke(); }
    void ExitInstantAndUnpause(bool hideBlackScreen) {
        (void)hideBlackScreen;
        Resume();
    }

    Smeltry::Event<> OnResume;

  protected:
    void Awake() override { instance = this; }
    void OnDestroy() override {
        if (instance.Get() == this) instance = nullptr;
    }

  private:
    static inline Smeltry::Ref<PauseMenu> instance;
};

}  // namespace Grimhollow::Gameplay::UI::PauseMenu
