#pragma once

#include <functional>
#include <vector>

namespace VORN::Tween::Easings {

// Maps linear progress (0 at a tween's start, 1 at its end) to eased progress. A plain curve such
// as Ease::Quad::In converts to it, as does the result of Ease::Combine.
using EasingFunction = std::function<float(float)>;

// The tween library's easing curves, one nested family each. Every curve but the ping-pong family
// runs from 0 at k = 0 to 1 at k = 1; the ping-pong curves go there and back, ending at 0. The
// arithmetic is float throughout with the published constants, so results match the game's
// authored timings to the bit where the formula allows.
struct Ease {
    struct Linear {
        // The identity: the default easing of every timed tween.
        static float None(float k);
    };
    struct Quad {
        static float In(float k);
        static float Out(float k);
        static float InOut(float k);
    };
    struct Cubic {
        static float In(float k);
        static float Out(float k);
        static float InOut(float k);
    };
    struct Quart {
        static float In(float k);
    };
    struct Sine {
        static float In(float k);
        static float Out(float k);
        static float InOut(float k);
    };
    struct Expo {
        static float In(float k);
        static float Out(float k);
    };
    struct Circ {
        static float In(float k);
        static float Out(float k);
        static float InOut(float k);
    };
    // Overshooting curves: Out passes 1 a little before k = 0.38 and peaks near 1.1.
    struct Back {
        static float In(float k);
        static float Out(float k);
        static float InOut(float k);
    };
    struct Elastic {
        static float Out(float k);
    };
    struct Bounce {
        static float Out(float k);
    };
    // There-and-back curves for pulses: 0 at both ends, 1 at k = 0.5.
    struct PingPong {
        static float Linear(float k);
        static float Parabola(float k);
        static float Sine(float k);
    };

    // One easing that applies the given ones in order, each to the output of the one before (the
    // first given is applied first). With none it is the identity.
    static EasingFunction Combine(std::vector<EasingFunction> easings);
};

}  // namespace VORN::Tween::Easings
