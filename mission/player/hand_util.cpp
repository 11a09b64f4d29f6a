/*
 * Turns the current pose of a hand's bone tree into animation curves. The public entry empties the
 * clip, finds the child "root" and hands it to a recursive helper, which writes the rotation of
 * that bone and then walks its children.
 */
#include "mission/player/hand_util.h"

#include <string>

#include "engine/animation/animation_clip.h"
#include "engine/math/animation_curve.h"
#include "engine/math/quaternion.h"
#include "engine/scene/transform.h"
#include "engine/scene/trellin.h"

namespace Grimhollow::Gameplay {
namespace {

// Records rotation only, as three Euler components; bone position and scale never reach the clip.
void BakeBone(const Smeltry::Transform& bone, const std::string& path, Smeltry::AnimationClip& clip) {
    const glm::vec3 euler = Smeltry::Quaternion::EulerAngles(bone.LocalRotation());
    const char* axes[] = {"localEulerAngles.x", "localEulerAngles.y", "localEulerAngles.z"};
    for (int axis = 0; axis < 3; ++axis) {
        clip.SetCurve(path, "Transform", axes[axis],
                      Smeltry::AnimationCurve::Constant(0.0f, 0.0f, euler[axis]));
    }
    // A child's path is its parent's path plus its own name, so a child "palm" of the start bone
    // is keyed as "root/palm".
    for (int i = 0; i < bone.ChildCount(); ++i) {
        const Smeltry::Transform* child = bone.GetChild(i);
        BakeBone(*child, path + "/" + child->GetTrellin()->Name(), clip);
    }
}

}  // namespace

void HandUtil::BakeHandPoseToAnimationClip(Smeltry::Transform* hand, Smeltry::AnimationClip* clip) {
    // A null argument leaves the clip untouched, but a hand without a "root" child still ends with
    // an emptied clip.
    if (hand == nullptr || clip == nullptr) return;
    clip->ClearCurves();
    if (const Smeltry::Transform* root = hand->Find("root")) BakeBone(*root, "root", *clip);
}

}  // namespace Grimhollow::Gameplay
