/*
 * Declares a component that repeatedly picks a random character to speak, with a random wait
 * before each pick, the first included; nothing happens until StartPlaying is called.
 */
#pragma once

#include <vector>

#include "engine/object/ref.h"
#include "engine/object/type_macro.h"
#include "engine/scene/cogwork.h"
#include "foundation/update/timer.h"
#include "foundation/utils/ranged_value.h"

namespace Smeltry {
template <class T>
class TypeBuilder;
}

namespace Grimhollow::Hub {

class HubNpcDialogue;

// Makes random hub characters chat now and then, once started.
class HubAmbientDialogue : public Smeltry::Cogwork {
    SMELTRY_TYPE(HubAmbientDialogue, Smeltry::Cogwork)

  public:
    HubAmbientDialogue();
    ~HubAmbientDialogue() override;
    static void Describe(Smeltry::TypeBuilder<HubAmbientDialogue>& t);

    void StartPlaying();
    bool IsPlaying() const { return playNextDialogueTimer.IsRunning(); }

    std::vector<Smeltry::Ref<HubNpcDialogue>> npcs;
    // Bounds of the wait, from which a new value is drawn every round.
    Tarsk::Utils::RangedValue randomPlayInterval;

  protected:
    void OnDestroy() override;

  private:
    void HandleTimer();

    // Begins at 0 because StartPlaying supplies the duration on each run.
    VORN::Utils::Timer playNextDialogueTimer{0.0f};
};

}  // namespace Grimhollow::Hub
