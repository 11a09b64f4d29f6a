#pragma once

#include <cstdint>

#include "engine/async/cancellation.h"
#include "engine/event/subscriptions.h"
#include "engine/object/ref.h"
#include "engine/object/type_macro.h"
#include "engine/scene/cogwork.h"
#include "foundation/actions/i_action.h"
#include "story/dialogue/i_dialogue_lines_holder.h"

namespace Smeltry {
template <class T>
class TypeBuilder;
}

namespace Grimhollow::Gameplay {
class GameplayHand;
class IPlayerGunBehaviourAccessService;
}  // namespace Grimhollow::Gameplay
namespace Grimhollow::Gameplay::Weapons {
class Gun;
}
namespace Grimhollow::Dialogue {
class DialogueService;
}

namespace Grimhollow::Tutorial {

class AudioReminder;

// The story missions' one-time lesson on the secondary gun: take it from the holster, shoot and
// reload it, then a short closing talk. Done once per save; arcade runs skip it.
class TutorialNodeSwitchWeapon : public Smeltry::Cogwork,
                                 public Tarsk::Utils::AsyncActions::IAsyncAction,
                                 public Dialogue::IDialogueLinesHolder {
    SMELTRY_TYPE(TutorialNodeSwitchWeapon, Smeltry::Cogwork)

  public:
    TutorialNodeSwitchWeapon();
    ~TutorialNodeSwitchWeapon() override;
    static void Describe(Smeltry::TypeBuilder<TutorialNodeSwitchWeapon>& t);

    Smeltry::Task<> Exec(Tarsk::Utils::AsyncActions::ActionContext context) override;
    // Slots 0 to 4: intro, success, success with the primary hand, the two closing lines.
    void SetDialogueLine(int index, const Dialogue::DialogueLine& line) override;

    std::uint32_t introVoLine = 0;
    std::uint32_t successVoLine = 0;
    std::uint32_t successVoPrimaryHandLine = 0;
    std::uint32_t endingVo1Line = 0;
    std::uint32_t endingVo2Line = 0;
    Smeltry::Ref<AudioReminder> grabGunReminder;
    Smeltry::Ref<AudioReminder> reGrabGunReminder;
    Smeltry::Ref<AudioReminder> shotAndReloadReminder;
    float delayInBetweenLines = 0.8f;

  protected:
    void OnDestroy() override;

  private:
    void HandleIntroEnded();
    void HandleGrabbed(Gameplay::GameplayHand* hand);
    void HandleReleased(Gameplay::GameplayHand* hand);
    void HandleReload();
    Smeltry::Task<> PlayClosingDialogue();
    Smeltry::Task<> SayAfterDelay(std::uint32_t lineId, Smeltry::CancellationToken token);

    Smeltry::Ref<Gameplay::IPlayerGunBehaviourAccessService> gunBehaviourAccessService;
    Smeltry::Ref<Dialogue::DialogueService> dialogueService;
    Smeltry::Ref<Gameplay::Weapons::Gun> gun;
    std::unique_ptr<Smeltry::CancellationTokenSource> cancellationTokenSource;
    bool isDone = false;
    // Each heard while the step waits for it, one listener each: a grab, a release, the reload.
    Smeltry::Subscriptions grabbedSubscriptions;
    Smeltry::Subscriptions releasedSubscriptions;
    Smeltry::Subscriptions reloadSubscriptions;
};

}  // namespace Grimhollow::Tutorial
