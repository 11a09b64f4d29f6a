/*
 * Plays the arcade time-out as one sequence built anew for each call, in which texts swipe in
 * while a shader value on the surrounding space drops in two stages. Awake claims a static
 * instance that other code can look up, and OnDestroy releases it. PlayTimeoutAnimation detaches
 * the panel, centres the space on the player's head and then queues the steps, skipping those
 * whose text or renderer is absent. The texts run in a separate parallel animation that the
 * sequence merely starts.
 */
#include "ingame_ui/hud/mission_timeout_gui.h"

#include "core/config/wise_ids.h"
#include "engine/audio/audio_engine.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "engine/scene/transform.h"
#include "engine/scene/trellin.h"
#include "engine/ui/text.h"
#include "foundation/game_utils/transform_utils.h"
#include "foundation/tween/animation_collection_extensions.h"
#include "foundation/tween/common_animations.h"
#include "foundation/tween/ease.h"
#include "foundation/tween/float_shader_property_animation.h"
#include "foundation/tween/paralleled_animation.h"
#include "foundation/tween/sequenced_animation.h"
#include "ingame_ui/hud/hud_tween.h"
#include "mission/session/end_session_service.h"
#include "mission/session/i_player_head_access_service.h"

namespace Grimhollow::Gameplay::UI {

namespace Build = VORN::Tween::AnimationCollectionExtensions;
using Utils::Animation::CommonAnimations;
using VORN::Tween::Easings::Ease;

MissionTimeoutGui::MissionTimeoutGui() = default;
MissionTimeoutGui::~MissionTimeoutGui() = default;

void MissionTimeoutGui::Describe(Smeltry::TypeBuilder<MissionTimeoutGui>& t) {
    t.Inject("endSessionService", &MissionTimeoutGui::endSessionService);
    t.Inject("playerHeadAccessService", &MissionTimeoutGui::playerHeadAccessService);
    t.Field("stageText", &MissionTimeoutGui::stageText);
    t.Field("completeText", &MissionTimeoutGui::completeText);
    t.Field("abstractSpace", &MissionTimeoutGui::abstractSpace);
}

// The id is looked up on the first call and kept in a function-local static, so no lookup happens
// during static initialization and later calls cost nothing.
int MissionTimeoutGui::AbstractSpacePropertyId() {
    static const int id = Smeltry::Shader::PropertyToID("_Alpha_Clip");
    return id;
}

void MissionTimeoutGui::Awake() {
    // The first panel to wake keeps the slot. A later one destroys its whole object, not just this
    // component, and returns before it can overwrite the instance.
    if (MissionTimeoutGui* current = instance.Get(); current != nullptr && current != this) {
        Smeltry::Object::Destroy(GetTrellin());
        return;
    }
    instance = this;
}

void MissionTimeoutGui::PlayTimeoutAnimation() {
    // Nothing in the class clears this again, so IsShowingTimeout() stays true for the rest of the
    // component's life.
    isShowingTimeout = true;
    Smeltry::Renderer* space = abstractSpace.Get();
    if (space != nullptr) space->GetTrellin()->SetActive(true);
    // The panel stays where it stands in the world while the rig moves on.
    Utils::TransformUtils::DetatchFromParent(GetTransform(), true);

    // A repeated call must stop the running sequence before its pointer is replaced, or two
    // sequences could drive the same shader value.
    AbortIfSet(endMissionAnimation);
    showAnimation = MakeUnscaledAnimation<VORN::Tween::ParalleledAnimation>();
    for (Smeltry::Text* text : {stageText.Get(), completeText.Get()}) {
        if (text != nullptr) showAnimation->Add(CommonAnimations::SwipeFade(text, {0.0f, -1.0f, 0.0f}));
    }

    endMissionAnimation = MakeUnscaledAnimation<VORN::Tween::SequencedAnimation>();
    Build::Wait(*endMissionAnimation, PRE_ANIMATION_DELAY);
    if (space != nullptr) {
        // Either the service or the head itself may be null; the space then closes around its
        // current position.
        const IPlayerHeadAccessService* head = playerHeadAccessService.Get();
        if (Smeltry::Transform* headTransform = head != nullptr ? head->PlayerHead() : nullptr) {
            space->GetTransform()->SetPosition(headTransform->Position());
        }
        // Matches the start value of the first fade, so the space does not appear with a value
        // left by an earlier run, which ends at 0.
        space->material().SetFloat(AbstractSpacePropertyId(), 1.0f);
        Build::Activate(*endMissionAnimation, space->GetTrellin(), true);
    }
    if (showAnimation->IsValid()) {
        // Started from a step instead of being added as one, so the sequence does not wait for the
        // swipes and the space closes alongside them. The lambda holds its own share, which keeps
        // the animation alive even if the member is replaced.
        Build::Invoke(*endMissionAnimation, [shown = showAnimation] { shown->Play(); });
    }
    Build::Wait(*endMissionAnimation, PRE_ALPHA_DELAY);
    if (space != nullptr) {
        endMissionAnimation->Add(std::make_shared<VORN::Tween::FloatShaderPropertyAnimation>(
            space, AbstractSpacePropertyId(), 1.0f, INITIAL_ALPHA_VALUE, INITIAL_ALPHA_DURATION,
            &Ease::Sine::InOut));
    }
    Build::Wait(*endMissionAnimation, MID_ALPHA_ANIMATION_DELAY);
    if (space != nullptr) {
        endMissionAnimation->Add(std::make_shared<VORN::Tween::FloatShaderPropertyAnimation>(
            space, AbstractSpacePropertyId(), INITIAL_ALPHA_VALUE, 0.0f, FINAL_ALPHA_DURATION,
            &Ease::Quad::In));
    }
    // Holds the sequence open after the last fade. With a space the timed steps add up to 0.1 + 0
    // + 0.4 + 0.3 + 0.4 + 3 = 4.2 seconds; without one the two fades drop out and 3.4 remain.
    Build::Wait(*endMissionAnimation, 3.0f);
    // Posted directly and not as a step, so the sound is not held back by the opening delay.
    Smeltry::AudioEngine::PostEvent(
        WiseIds::EVENTS::PLAY_SFX_UI_END_LEVEL_SWIPE,
        space != nullptr ? static_cast<Smeltry::Object*>(space->GetTrellin()) : nullptr);
    endMissionAnimation->Play();
}

void MissionTimeoutGui::OnDestroy() {
    // Both pointers are still null if the time-out was never played, hence the tested form of
    // abort.
    AbortIfSet(endMissionAnimation);
    AbortIfSet(showAnimation);
    // A duplicate destroyed by Awake also comes through here and must not clear the surviving
    // panel's slot.
    if (instance.Get() == this) instance = nullptr;
}

}  // namespace Grimhollow::Gameplay::UI
