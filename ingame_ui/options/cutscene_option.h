/*
 * Declares the menu row that replays a cutscene. The public fields are set up from outside, the
 * session service is injected, and the lifecycle overrides drive display and click handling.
 */
#pragma once

#include "core/config/content_library.h"
#include "engine/async/task.h"
#include "engine/event/event.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"

namespace Smeltry {
class Button;
class CanvasGroup;
}  // namespace Smeltry

namespace Grimhollow::Hub::UI {
class CanvasAnimator;
}

namespace Grimhollow::Gameplay {
class EndSessionService;
}

namespace Grimhollow::Gameplay::UI::PauseMenu::Options {

// A Memories row that replays one cutscene once the player has unlocked it.
class CutsceneOption : public Smeltry::Cogwork {
    SMELTRY_TYPE(CutsceneOption, Smeltry::Cogwork)

  public:
    // Inclusive: the invitation cutscene unlocks at exactly this many completed tasks.
    static constexpr int CUTESCENE_2_REQUIRED_COMPLETED_TASKS = 15;

    static void Describe(Smeltry::TypeBuilder<CutsceneOption>& t);

    void TryDisplay();
    // Computed from the save on each call and not cached; a missing content library makes the
    // mission-based cutscenes locked.
    bool IsUnlocked() const;
    bool IsLoading() const { return isLoading; }
    void HandleClicked();

    Smeltry::Ref<Smeltry::Button> button;
    Smeltry::Ref<Smeltry::CanvasGroup> canvasGroup;
    Smeltry::Ref<Hub::UI::CanvasAnimator> loadCutsceneCanvasAnimator;
    Config::CutsceneId cutsceneId = Config::CutsceneId::CharacterIntroduction;
    Smeltry::Ref<Config::ContentLibrary> contentLibrary;

  protected:
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

  private:
    static Smeltry::Task<> Replay(Smeltry::Ref<CutsceneOption> self);

    // May be null, in which case a replay skips ending and destroying the session.
    Smeltry::Ref<EndSessionService> endSessionService;
    Smeltry::Subscription clicked;
    // True from the accepted click until the scene load has finished.
    bool isLoading = false;
};

}  // namespace Grimhollow::Gameplay::UI::PauseMenu::Options
