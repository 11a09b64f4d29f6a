#pragma once

#include <string>
#include <vector>

#include "engine/async/task.h"
#include "engine/event/event.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"

namespace Smeltry {
class Button;
class Text;
}  // namespace Smeltry

namespace Grimhollow::Config {
class UnlockConfig;
}

namespace Grimhollow::Hub::UI {
class CanvasAnimator;
}

namespace Grimhollow::Hub::RespectBoard {

class RespectBox;

// The hub's board of stamps, one per completed mission task; the 5th, 10th and 15th stamp earn
// rewards, the last of them the invitational.
class RespectCanvasBehaviour : public Smeltry::Cogwork {
    SMELTRY_TYPE(RespectCanvasBehaviour, Smeltry::Cogwork)

  public:
    static constexpr const char* COMPLETION_TEXT_LOCALIZATION_ID =
        "Menus/Complete {0} more missions to unlock the grimhollow invitational!";
    static constexpr int FIRST_UNLOCK_INDEX = 5;
    static constexpr int SECOND_UNLOCK_INDEX = 10;
    static constexpr int THIRD_UNLOCK_INDEX = 15;

    static void Describe(Smeltry::TypeBuilder<RespectCanvasBehaviour>& t);

    // One more than the boxes: the respect sequence shows the board while fewer than this less one
    // are stamped.
    int BoxesNumber() const { return static_cast<int>(respectBoxes.size()) + 1; }
    bool HasCompleted() const { return hasCompleted; }
    bool HasUnlockedInvitational() const { return hasUnlockedInvitational; }
    int CurrentBoxIndex() const { return currentBoxIndex; }

    Smeltry::Task<> InitRespectCanvas(std::vector<std::string> stampedTaskIds);
    // Runs on its own; continue is connected once the last stamp is down.
    void StampTasks(std::vector<std::string> unstampedTaskIds);
    // For a board not shown: grants the invitational that should have been granted already.
    bool CheckInvitationalUnlock(int stampedAmount);
    void RefreshCompletionText();
    void HandleContinueClicked();

    Smeltry::Event<> OnInvitationalUnlocked;
    Smeltry::Event<> OnPanelClosed;

    Smeltry::Ref<UI::CanvasAnimator> canvasAnimator;
    Smeltry::Ref<Smeltry::Text> completionText;
    std::vector<Smeltry::Ref<RespectBox>> respectBoxes;
    Smeltry::Ref<Smeltry::Button> continueButton;
    Smeltry::Ref<UI::CanvasAnimator> continueButtonAnimator;
    Smeltry::Ref<Config::UnlockConfig> firstUnlock;
    Smeltry::Ref<Config::UnlockConfig> secondUnlock;
    Smeltry::Ref<Config::UnlockConfig> thirdUnlock;

  protected:
    void OnDestroy() override;

  private:
    Smeltry::Task<> StampTasksAsync(std::vector<std::string> unstampedTaskIds);
    Smeltry::Task<> CloseAsync();
    void SetContinueInteractable(bool value);
    // Records a reward for the next cash-in to show.
    void RecordUnlock(const Smeltry::Ref<Config::UnlockConfig>& unlock);
    // Records the invitational and applies it at once; false when it was not recorded.
    bool RecordAndApplyInvitational();

    int currentBoxIndex = 0;
    bool hasCompleted = false;
    bool hasUnlockedInvitational = false;
};

}  // namespace Grimhollow::Hub::RespectBoard
