#pragma once

#include <cstdint>
#include <vector>

#include "core/config/vellum_dropdowns.h"
#include "engine/async/task.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"

namespace Grimhollow::Hub {
class HubNpcDialogue;
}

namespace Grimhollow::Hub::RespectBoard {

class RespectCanvasBehaviour;

// The respect board's voice: the hub's main character introduces the board on the first visits
// and cheers the invitational; the board's close has its own sound.
class RespectCanvasAudios : public Smeltry::Cogwork {
    SMELTRY_TYPE(RespectCanvasAudios, Smeltry::Cogwork)

  public:
    static constexpr float DELAY_BETEWEEN_DIALOGUES = 0.2f;

    static void Describe(Smeltry::TypeBuilder<RespectCanvasAudios>& t);

    Smeltry::Task<> PlayFirstRespectSequence();
    Smeltry::Task<> PlaySecondRespectSequence();
    void HandleInvitationalUnlocked();
    void HandlePanelClosed();

    Smeltry::Ref<HubNpcDialogue> brackenford;
    Smeltry::Ref<RespectCanvasBehaviour> respectCanvasBehaviour;
    std::vector<Utils::VellumDropdowns::DialogueLineDropDown> firstRespectOnboardingLines;
    Utils::VellumDropdowns::DialogueLineDropDown secondRespectOnboardingLine;
    Utils::VellumDropdowns::DialogueLineDropDown invitationalUnlockLine;
    Utils::VellumDropdowns::WiseEvent panelCloseEvent;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    // Plays the line and completes once it has; at once without a speaker or when it cannot play.
    Smeltry::Task<> SayAndWait(std::uint32_t line);
};

}  // namespace Grimhollow::Hub::RespectBoard
