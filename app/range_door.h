#pragma once

#include <string>

namespace Grimhollow::App {

// The runner's ways through the range until the hub's tasks open its node and the range menu's
// pointer reaches its buttons: the range opened as the Quarry's task does, and the menu's and the
// summary's buttons pressed as the pointer's click would.
class RangeDoor {
  public:
    static constexpr const char* kOpeningMessage = "Opening the range node as the Quarry's task does";

    // Opens the range in the save and presses the hub's range entry. False, with the reason
    // logged, when the hub has no range entry.
    static bool EnterFromHub();
    // The range menu stands still (no page change runs) and shows `pages` pages.
    static bool MenuSettledAt(std::size_t pages);
    // The summary's buttons take presses.
    static bool SummaryOffersItsButtons();
    // Presses the button at `path` (a root's name, then the names below it).
    static void Press(const std::string& path);
    // The menu's back button, as its press asks the menu to go back.
    static void PressMenuBack();
};

}  // namespace Grimhollow::App
