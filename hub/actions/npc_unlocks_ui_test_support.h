/*
 * Builds a working reward panel in code for tests. Make creates an inactive root, adds the
 * components and texts, wires them into the panel and only then activates the root. The struct it
 * returns holds plain pointers for driving the panel, along with helpers that read its state.
 */
#pragma once

#include <string>

#include "engine/scene/trellin.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "hub/actions/npc_unlocks_ui.h"
#include "hub/ui/canvas_animator.h"

namespace Grimhollow::Hub::Actions::Testing {

// The reward panel with its texts, its confirm button and the group whose fade ends a panel.
struct UnlocksPanel {
    // Neither pointer owns anything: the components belong to the objects Make creates, and both
    // stay null until Make fills them.
    NpcUnlocksUi* ui = nullptr;
    Smeltry::Button* confirm = nullptr;

    static Smeltry::Text* AddText(Smeltry::Trellin* parent, const char* name) {
        return Smeltry::Trellin::Create(name, parent->GetTransform())->AddComponent<Smeltry::Text>();
    }
    static UnlocksPanel Make() {
        UnlocksPanel made;
        Smeltry::Trellin* root = Smeltry::Trellin::Create("UnlocksPanel");
        // Woken once wired, as a scene's panel is.
        root->SetActive(false);
        // One group serves both the animator and the panel's confirmation group, so the alpha that
        // Waiting reads is the one the animator is given to work with.
        auto* group = root->AddComponent<Smeltry::CanvasGroup>();
        auto* canvas = root->AddComponent<Smeltry::Canvas>();
        auto* animator = root->AddComponent<UI::CanvasAnimator>();
        animator->canvasGroup = Smeltry::Ref<Smeltry::CanvasGroup>(group);
        animator->canvas = Smeltry::Ref<Smeltry::Canvas>(canvas);
        made.ui = root->AddComponent<NpcUnlocksUi>();
        made.ui->canvasAnimator = Smeltry::Ref<UI::CanvasAnimator>(animator);
        made.ui->unlocksConfirmationCanvasGroup = Smeltry::Ref<Smeltry::CanvasGroup>(group);
        made.ui->sourceText = Smeltry::Ref<Smeltry::Text>(AddText(root, "Source"));
        made.ui->mainText = Smeltry::Ref<Smeltry::Text>(AddText(root, "Main"));
        made.ui->taskText = Smeltry::Ref<Smeltry::Text>(AddText(root, "Task"));
        made.ui->unlockNameText = Smeltry::Ref<Smeltry::Text>(AddText(root, "Name"));
        made.ui->unlockDescriptionText = Smeltry::Ref<Smeltry::Text>(AddText(root, "Description"));
        made.ui->tpText = Smeltry::Ref<Smeltry::Text>(AddText(root, "Tp"));
        // Images, textures, ticks and the mission texts are left unset here; a test that looks at
        // pictures adds its own.
        made.ui->leftAreaBox =
            Smeltry::Ref<Smeltry::Trellin>(Smeltry::Trellin::Create("LeftArea", root->GetTransform()));
        made.confirm =
            Smeltry::Trellin::Create("Confirm", root->GetTransform())->AddComponent<Smeltry::Button>();
        made.ui->unlocksConfirmButton = Smeltry::Ref<Smeltry::Button>(made.confirm);
        // Must stay last: the panel wakes here and may then rely on every reference set above.
        root->SetActive(true);
        return made;
    }
    // The panel faded in and waiting for the confirm.
    bool Waiting() const {
        // Both must hold. A panel halfway through its fade, at alpha 0.5, does not count as
        // waiting yet.
        return ui->unlocksConfirmationCanvasGroup->alpha() >= 1.0f && ui->canvasAnimator->IsHidden() == false;
    }
    std::string Main() const { return ui->mainText->text(); }
};

}  // namespace Grimhollow::Hub::Actions::Testing
