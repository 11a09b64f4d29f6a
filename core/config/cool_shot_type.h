#pragma once

namespace Grimhollow::Config {

// The kinds of slow motion: a gun or style cool shot, a danger, a cancel, or a scripted moment.
enum class CoolShotType {
    Gun = 0,
    Style = 1,
    Danger = 2,
    Cancel = 3,
    Cinematic = 4,
};

}  // namespace Grimhollow::Config
