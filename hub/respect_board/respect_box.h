#pragma once

#include <memory>

#include "core/config/npc.h"
#include "core/config/sprite_reference.h"
#include "core/config/vellum_dropdowns.h"
#include "engine/async/task.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"

namespace Smeltry {
class Image;
class Text;
}  // namespace Smeltry

namespace VORN::Tween {
class ScaleAnimation;
}

namespace Grimhollow::Hub::RespectBoard {

// One numbered box of the respect board: empty, or stamped with the character who gave the task.
class RespectBox : public Smeltry::Cogwork {
    SMELTRY_TYPE(RespectBox, Smeltry::Cogwork)

  public:
    static constexpr float SCALE_DURATION = 0.3f;

    static void Describe(Smeltry::TypeBuilder<RespectBox>& t);

    void Init(int index);
    // A box stamped on an earlier visit.
    void SetCompleted(Config::Npc npc);
    void SetNpcColor(Config::Npc npc);
    void SetNpcIcon(Config::Npc npc);
    Smeltry::Task<> Stamp(Config::Npc npc);
    // The character's icon the box shows, by its sprite name (images draw nothing headlessly).
    const Config::SpriteReference& ShownIcon() const { return shownIcon; }

    Smeltry::Ref<Smeltry::Text> numberText;
    Smeltry::Ref<Smeltry::Image> outline;
    Smeltry::Ref<Smeltry::Image> unlockIcon;
    Smeltry::Ref<Smeltry::Image> npcIcon;
    bool hasReward = false;
    Utils::VellumDropdowns::WiseEvent stampEvent;
    Utils::VellumDropdowns::WiseEvent rewardStampEvent;

  protected:
    void OnDestroy() override;

  private:
    std::shared_ptr<VORN::Tween::ScaleAnimation> scaleUpAnimation;
    Config::SpriteReference shownIcon;
};

}  // namespace Grimhollow::Hub::RespectBoard
