#pragma once

namespace Smeltry {
class AnimationClip;
class Transform;
}  // namespace Smeltry

namespace Grimhollow::Gameplay {

// An authoring tool: freezes a posed hand into a clip of constant rotation curves, one per bone
// from the child named "root" down. Not called during play.
class HandUtil {
  public:
    static void BakeHandPoseToAnimationClip(Smeltry::Transform* hand, Smeltry::AnimationClip* clip);
};

}  // namespace Grimhollow::Gameplay
