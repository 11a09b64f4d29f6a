/*
 * Builds one animation that swipes in both stage-complete texts together when the object wakes,
 * and aborts it when the object is destroyed. Nothing here plays it.
 */
#include "ingame_ui/hud/mission_end_gui.h"

#include "engine/ui/text.h"
#include "foundation/tween/common_animations.h"
#include "foundation/tween/paralleled_animation.h"
#include "ingame_ui/hud/hud_tween.h"

namespace Grimhollow::Gameplay::UI {

MissionEndGui::MissionEndGui() = default;
MissionEndGui::~MissionEndGui() = default;

void MissionEndGui::Describe(Smeltry::TypeBuilder<MissionEndGui>& t) {
    t.Field("stageText", &MissionEndGui::stageText);
    t.Field("completeText", &MissionEndGui::completeText);
}

void MissionEndGui::Awake() {
    showAnimation = MakeUnscaledAnimation<VORN::Tween::ParalleledAnimation>();
    for (Smeltry::Text* text : {stageText.Get(), completeText.Get()}) {
        // A missing text is left out, so the animation may hold one part or none.
        if (text != nullptr) {
            showAnimation->Add(Utils::Animation::CommonAnimations::SwipeFade(text, {0.0f, -1.0f, 0.0f}));
        }
    }
}

void MissionEndGui::OnDestroy() {
    // The pointer is still null if Awake never ran.
    AbortIfSet(showAnimation);
}

}  // namespace Grimhollow::Gameplay::UI
