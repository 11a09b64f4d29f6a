/*
 * Declares the component and its two nested settings types. Each switch entry names one position
 * in the holder's lines, offers two candidate lines for it, and carries a list of controller
 * entries that say which candidate each hand gets.
 */
#pragma once

#include <cstdint>
#include <vector>

#include "core/config/vellum_dropdowns.h"
#include "core/loading/scene_lifecycle.h"
#include "core/platform/controller_type.h"
#include "engine/event/subscriptions.h"
#include "engine/object/ref.h"
#include "engine/object/type_macro.h"
#include "engine/scene/cogwork.h"

namespace Smeltry {
template <class T>
class TypeBuilder;
}

namespace Grimhollow::Dialogue {
class IDialogueLinesHolder;
}

namespace Grimhollow::Hub {

// Chooses between a slot's two candidate lines. The names are also listed in RegisterHubTypes, so
// a new value needs a pair there as well.
enum class DialogueLineType : std::int32_t { Main = 0, Alt = 1 };

// Swaps the lines that name buttons for those that fit the player's controller and dominant hand.
class SetDialoguesForCorrectContext : public Smeltry::Cogwork,
                                      public Core::Loading::ISceneInitializedHandler {
    SMELTRY_TYPE(SetDialoguesForCorrectContext, Smeltry::Cogwork)

  public:
    // One row of the choice: for this controller, which candidate the left and the right hand get.
    struct ControllerDialogueConfig {
        SMELTRY_TYPE(ControllerDialogueConfig, void)
      public:
        virtual ~ControllerDialogueConfig() = default;
        static void Describe(Smeltry::TypeBuilder<ControllerDialogueConfig>& t);
        // The default makes a fresh row the fallback for controllers that have no row of their
        // own.
        Platform::ControllerType controller = Platform::ControllerType::Unknown;
        DialogueLineType left = DialogueLineType::Main;
        DialogueLineType right = DialogueLineType::Main;
    };
    // One line to switch. If no row fits the controller and none is Unknown, the line is left as
    // it is.
    struct DialogueLineSwitchConfig {
        SMELTRY_TYPE(DialogueLineSwitchConfig, void)
      public:
        virtual ~DialogueLineSwitchConfig() = default;
        static void Describe(Smeltry::TypeBuilder<DialogueLineSwitchConfig>& t);
        // Position in the holder's lines, passed on without a range check here.
        int index = 0;
        std::vector<ControllerDialogueConfig> controllerDialogueConfigs;
        Utils::VellumDropdowns::DialogueLineDropDown mainDialogueLine;
        Utils::VellumDropdowns::DialogueLineDropDown altDialogueLine;
    };

    static void Describe(Smeltry::TypeBuilder<SetDialoguesForCorrectContext>& t);

    void HandleSceneInitialized() override;
    // Does nothing while the holder or the content library is absent, so a call before scene
    // initialization has no effect.
    void Refresh(Platform::HandType hand);

    std::vector<DialogueLineSwitchConfig> dialoguesToSwitch;

  protected:
    void Awake() override;

  private:
    // Empty until HandleSceneInitialized finds a holder.
    Smeltry::Ref<Dialogue::IDialogueLinesHolder> dialogueLinesHolder;
    // The save's options outlive the hub's characters.
    Smeltry::Subscriptions dominantHandSubscriptions;
};

}  // namespace Grimhollow::Hub
