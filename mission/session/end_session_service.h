#pragma once

#include "engine/event/event.h"
#include "engine/object/object.h"
#include "engine/object/type_macro.h"

namespace Grimhollow::Gameplay {

// The one way out of a session, in two one-shot steps: end it (its end handlers run at once), then,
// from the next scene load's clean-up, destroy it. Misuse throws and changes nothing.
class EndSessionService final : public Smeltry::Object {
    SMELTRY_TYPE(EndSessionService, Smeltry::Object)

  public:
    static constexpr const char* kAlreadyEndedMessage =
        "The session has already been ended, do not try and do this twice!";
    static constexpr const char* kNotEndedMessage =
        "The session has not been ended yet. Please end it before destroying it.";
    static constexpr const char* kAlreadyDestroyedMessage = "The session has already been destroyed";

    EndSessionService(Smeltry::Action endSessionFunction, Smeltry::Action destroySessionFunction);

    void RequestEndSession();
    // Allowed only once the session has ended.
    void RequestDestroySession();
    // Still false while the end handlers run: the step counts as done once they have all returned.
    bool HasSessionEnded() const { return !endSessionFunction; }

  private:
    Smeltry::Action endSessionFunction;
    Smeltry::Action destroySessionFunction;
};

}  // namespace Grimhollow::Gameplay
