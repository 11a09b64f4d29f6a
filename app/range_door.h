#pragma once

#include <cstddef>

namespace Grimhollow::App {

// What the road waits for in the range before its scripts press: the pointer's press only lands
// once a page change or the summary's reveal has finished.
class RangeDoor {
  public:
    // The range menu stands still (no page change runs) and shows `pages` pages.
    static bool MenuSettledAt(std::size_t pages);
    // The summary's buttons take presses.
    static bool SummaryOffersItsButtons();
};

}  // namespace Grimhollow::App
