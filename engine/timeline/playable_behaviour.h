#pragma once

namespace Smeltry {

// What one clip does while its timeline plays. Its clip asset makes it when a director builds the
// timeline; the director owns it until the timeline stops.
class PlayableBehaviour {
  public:
    virtual ~PlayableBehaviour() = default;

    // The playhead has reached the clip's start. `duration` is the clip's length in seconds. Called
    // once per play: resuming a paused timeline does not call it again.
    virtual void OnBehaviourPlay(double duration) { (void)duration; }
};

}  // namespace Smeltry
