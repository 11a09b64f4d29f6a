#pragma once

#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include "core/config/sprite_reference.h"
#include "core/config/vellum_dropdowns.h"
#include "engine/async/task.h"
#include "engine/math/color.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"
#include "engine/ui/event_interfaces.h"

namespace Smeltry {
class Image;
class RawImage;
class Text;
}  // namespace Smeltry
namespace Grimhollow::Save {
class LoadoutSlot;
}
namespace Grimhollow::Gameplay {
class WeaponRenderTargetLibraryAccessService;
}
namespace Grimhollow::Hub::UI {
class CanvasAnimator;
}

namespace Grimhollow::Hub {

class LoadoutPips;

// The launch panel's card of the loadout the player takes along: it shows one equipped slot at a
// time, a gun as its live model and a perk as its icon, and slides on to the next every 2.7 s.
class LoadoutPreviewAnimator : public Smeltry::Cogwork,
                               public Smeltry::IPointerEnterHandler,
                               public Smeltry::IPointerExitHandler {
    SMELTRY_TYPE(LoadoutPreviewAnimator, Smeltry::Cogwork)

  public:
    static constexpr float SCALE_VALUE = 1.2f;
    static constexpr float SCALE_DURATION = 0.15f;
    static constexpr float MOVEMENT_OFFSET = 60.0f;
    static constexpr float MOVEMENT_DURATION = 0.35f;
    static constexpr float INTERVAL = 2.0f;

    static void Describe(Smeltry::TypeBuilder<LoadoutPreviewAnimator>& t);

    // Shows the slots from the first; a caller with a new list calls Init again.
    void Init(const std::vector<std::shared_ptr<Save::LoadoutSlot>>& slots);
    void Stop();
    void OnPointerEnter(Smeltry::PointerEventData& eventData) override;
    void OnPointerExit(Smeltry::PointerEventData& eventData) override;

    int CurrentSlot() const { return currentSlot; }
    bool IsCycling() const { return isCycling; }
    const std::shared_ptr<Save::LoadoutSlot>& Slot() const { return slot; }
    const Config::SpriteReference& ItemSprite() const { return itemSprite; }

    Smeltry::Ref<Gameplay::WeaponRenderTargetLibraryAccessService> weaponRenderTargetLibraryAccessService;
    Smeltry::Ref<LoadoutPips> pips;
    Smeltry::Ref<Smeltry::Image> background;
    Smeltry::Color hoveredColor = Smeltry::Color::white();
    Utils::VellumDropdowns::WiseEvent highlightAkEvent;
    Smeltry::Ref<Smeltry::Text> titleText;
    Smeltry::Ref<Smeltry::Image> itemImage;
    Smeltry::Ref<Smeltry::RawImage> weaponImageMain;
    Smeltry::Ref<Smeltry::RawImage> weaponImageAlt;
    Smeltry::Ref<UI::CanvasAnimator> canvasAnimator;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void RefreshItemImage();
    void NextSlot();
    Smeltry::Task<> CycleFlow(int generation);
    Smeltry::Task<> Slide(int generation, float fromOffset, float toOffset, bool easeIn);
    Smeltry::Task<> Scale(int generation, float target);

    Smeltry::Color normalColor = Smeltry::Color::white();
    // Where the card rests between slides, captured on creation.
    glm::vec2 cardHome{0.0f, 0.0f};
    std::shared_ptr<Save::LoadoutSlot> slot;
    int currentSlot = 0;
    std::vector<std::shared_ptr<Save::LoadoutSlot>> equippedSlots;
    bool isHovered = false;
    bool isCycling = false;
    // Bumped to abort: a cycle or scale whose number is no longer current ends.
    int cycleGeneration = 0;
    int scaleGeneration = 0;
    Config::SpriteReference itemSprite;
};

}  // namespace Grimhollow::Hub
