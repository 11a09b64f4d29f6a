#pragma once

#include <string>
#include <vector>

#include "engine/testing/engine_fixture.h"
#include "foundation/tween/timed_animation.h"

namespace VORN::Tween::Testing {

// Frames of 1/8 s keep every sum exact, so a test can name the frame a tween ends on.
class TweenFixture : public Smeltry::Testing::EngineFixture {
  protected:
    Smeltry::ApplicationSettings MakeSettings() const override {
        Smeltry::ApplicationSettings s;
        s.frameDelta = 0.125f;
        return s;
    }

    Smeltry::Action Record(std::string what) {
        return [this, what] { calls.push_back(what); };
    }

    std::vector<std::string> calls;
};

// A timed tween that only remembers the progress it was shown.
class ProbeAnimation final : public TimedAnimation {
  public:
    ProbeAnimation(Smeltry::Trellin* target, float duration, Easings::EasingFunction easing = {})
        : TimedAnimation(target, duration, std::move(easing)) {}

    std::vector<float> refreshes;
    float LastProgress() const { return refreshes.empty() ? -1.0f : refreshes.back(); }

  protected:
    void Refresh(float progress) override { refreshes.push_back(progress); }
};

}  // namespace VORN::Tween::Testing
