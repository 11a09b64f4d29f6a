#pragma once

#include <memory>

#include "engine/async/task.h"
#include "engine/event/event.h"
#include "engine/object/ref.h"
#include "engine/object/type_macro.h"
#include "engine/scene/cogwork.h"

namespace Smeltry {
class Material;
class Renderer;
template <class T>
class TypeBuilder;
}  // namespace Smeltry

namespace Grimhollow::Gameplay {

// Gives a hand the player's skin tone, or zombie hands. Until the player has chosen a tone in the
// first-run calibration the hand keeps its translucent ghost look.
class SkinToneBehaviour : public Smeltry::Cogwork {
    SMELTRY_TYPE(SkinToneBehaviour, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<SkinToneBehaviour>& t);

    // Applied once the platform has started; an index without a tone fails in the library.
    void SetSkinTone(int skinToneIndex, bool zombieHandsEnabled);
    void SetSkinToneToPreferred();
    void SetToGhostSkin();

    Smeltry::Ref<Smeltry::Renderer> renderer;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    static Smeltry::Task<> ApplySkinToneAsync(Smeltry::Ref<SkinToneBehaviour> self, int index, bool zombie);

    std::shared_ptr<Smeltry::Material> ghostMaterial;
    Smeltry::Subscription skinToneSubscription;
};

}  // namespace Grimhollow::Gameplay
