#pragma once

#include <cstdint>

namespace Grimhollow::Hub::UI {

// How a page of a foldered menu shows or hides; each page decides what each means.
enum class UiAnimationType : std::int32_t {
    Fast = 0,      // the whole menu closes
    Forward = 1,   // a deeper page opens
    Backward = 2,  // back to an earlier page
};

}  // namespace Grimhollow::Hub::UI
