#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/math/color.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"
#include "engine/ui/event_interfaces.h"

namespace Smeltry {
class Image;
class RectTransform;
class Text;
class Trellin;
}  // namespace Smeltry
namespace VORN::Tween {
template <class T>
class CustomAnimation;
}
namespace Grimhollow::Config {
class MissionConfig;
}

namespace Grimhollow::Hub::UI {
class CanvasAnimator;
}

namespace Grimhollow::Hub::MissionSelect {

// The box on an open tile that names the next rank to reach and its time; under the pointer it
// grows to list the time of every rank, the ranks already beaten struck through.
class AbstractRankBox : public Smeltry::Cogwork,
                        public Smeltry::IPointerEnterHandler,
                        public Smeltry::IPointerExitHandler {
    SMELTRY_TYPE(AbstractRankBox, Smeltry::Cogwork)

  public:
    static constexpr float OPEN_DURATION = 0.2f;
    static constexpr const char* RANK_TIME_LOCALIZATION_ID = "Menus/Rank {0} Time";

    static void Describe(Smeltry::TypeBuilder<AbstractRankBox>& t);

    AbstractRankBox();
    ~AbstractRankBox() override;

    void OnPointerEnter(Smeltry::PointerEventData& eventData) override;
    void OnPointerExit(Smeltry::PointerEventData& eventData) override;

    bool IsInteractable() const { return isInteractable; }
    void SetInteractable(bool value) { isInteractable = value; }
    bool IsMaxRank() const { return isMaxRank; }

    Smeltry::Ref<Smeltry::RectTransform> rectTransform;
    Smeltry::Ref<UI::CanvasAnimator> unhoveredCanvas;
    Smeltry::Ref<UI::CanvasAnimator> hoveredCanvas;
    Smeltry::Ref<Smeltry::Trellin> outline;
    Smeltry::Ref<Smeltry::Trellin> goldenOutline;
    Smeltry::Ref<Smeltry::Text> nextRankText;
    Smeltry::Ref<Smeltry::Text> nextRankTimeText;
    std::vector<Smeltry::Ref<Smeltry::Text>> rankValueTexts;
    std::vector<Smeltry::Ref<Smeltry::Trellin>> strikeThroughs;
    std::vector<Smeltry::Ref<Smeltry::Image>> rankImages;
    Smeltry::Color rankImageDarkenedColor{0.35f, 0.35f, 0.35f, 1.0f};
    std::string rankTextColorHex = "#FFFFFF";
    std::string goldenRankTextColorHex = "#FFD700";
    float targetHeight = 0.0f;

  protected:
    void Awake() override;
    void OnDestroy() override;
    virtual std::string GetFormattedNextRankString(const std::string& rankString) const;

    bool isMaxRank = false;

  private:
    void OpenBox();
    void CloseBox();
    void ScaleUpRectTransform(float value);

    float initialHeight = 0.0f;
    bool isPointerInside = false;
    bool isInteractable = false;
    std::shared_ptr<VORN::Tween::CustomAnimation<void>> openAnimation;
    std::shared_ptr<VORN::Tween::CustomAnimation<void>> closeAnimation;
};

// A mission tile's rank box, filled from the mission's rank times and the player's best.
class MissionRankBox : public AbstractRankBox {
    SMELTRY_TYPE(MissionRankBox, AbstractRankBox)

  public:
    // A best no better than this stands for no best at all.
    static constexpr float kNoBestSeconds = 3599.99f;

    static void Describe(Smeltry::TypeBuilder<MissionRankBox>& /*t*/) {}

    void InitWithMissionConfig(const Config::MissionConfig* missionConfig);
};

}  // namespace Grimhollow::Hub::MissionSelect
