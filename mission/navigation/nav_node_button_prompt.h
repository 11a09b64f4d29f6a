/*
 * Declares a component that links one object's active state to the focus events of a node.
 */
#pragma once

#include "engine/event/subscriptions.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"

namespace Grimhollow::Gameplay::NavNodes {

class NavNode;

// Shows a controller hint while its node has the gaze focus.
class NavNodeButtonPrompt : public Smeltry::Cogwork {
    SMELTRY_TYPE(NavNodeButtonPrompt, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<NavNodeButtonPrompt>& t);

    // Read once, in Awake, so assigning it later subscribes to nothing.
    Smeltry::Ref<NavNode> navNode;
    // May be unset; both handlers check it before switching it.
    Smeltry::Ref<Smeltry::Trellin> buttonPrompt;

  protected:
    void Awake() override;

  private:
    void HandleReceivedFocus();
    void HandleLostFocus();

    Smeltry::Subscriptions focusSubscriptions;
};

}  // namespace Grimhollow::Gameplay::NavNodes
