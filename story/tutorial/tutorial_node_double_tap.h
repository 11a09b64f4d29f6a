#pragma once

#include <vector>

#include "engine/event/subscriptions.h"
#include "engine/object/ref.h"
#include "engine/object/type_macro.h"
#include "engine/scene/cogwork.h"
#include "foundation/actions/i_action.h"

namespace Smeltry {
template <class T>
class TypeBuilder;
}

namespace Grimhollow::Gameplay::CoolShots {
class CoolShotService;
}
namespace Grimhollow::Gameplay::Targets {
class BasicShootingTarget;
}
namespace Grimhollow::ShootingRange {
class DoubleTapDummy;
}

namespace Grimhollow::Tutorial {

class AudioReminder;
class HintArrowAnimator;

// Teaches the double tap on a dummy, three times over, then has the player break the targets; the
// targets can be hit only after the first double tap.
class TutorialNodeDoubleTap : public Smeltry::Cogwork, public Tarsk::Utils::AsyncActions::IAsyncAction {
    SMELTRY_TYPE(TutorialNodeDoubleTap, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<TutorialNodeDoubleTap>& t);
    Smeltry::Task<> Exec(Tarsk::Utils::AsyncActions::ActionContext context) override;

    Smeltry::Ref<ShootingRange::DoubleTapDummy> dummy;
    Smeltry::Ref<HintArrowAnimator> hintArrowAnimator;
    Smeltry::Ref<AudioReminder> firstDoubleTapReminder;
    Smeltry::Ref<AudioReminder> secondDoubleTapReminder;
    Smeltry::Ref<AudioReminder> thirdDoubleTapReminder;
    Smeltry::Ref<AudioReminder> shootTargetsReminder;
    std::vector<Smeltry::Ref<Gameplay::Targets::BasicShootingTarget>> targets;

    int TotalHits() const { return totalHits; }

  protected:
    void Start() override;

  private:
    void HandleDoubleTap();
    void HandleTargetDestroyed();
    // Stops the reminder that plays, at once, and starts `next`.
    void PlayReminder(AudioReminder* next);

    Smeltry::Ref<Gameplay::CoolShots::CoolShotService> coolShotService;
    bool isDone = false;
    Smeltry::Ref<AudioReminder> currentReminder;
    int currentChain = 0;
    int totalHits = 0;
    // The dummy's double taps, heard until the third or the last target.
    Smeltry::Subscriptions dummySubscriptions;
};

}  // namespace Grimhollow::Tutorial
