/*
 * Turns a chain of bones so that the last one, the head, points its forward axis at a target.
 * Solve first undoes its own previous turn on each bone, then turns the bones in order, measuring
 * what is left of the angle from the head's current pose each time. Changing the head or spine
 * only marks the chain stale, and the next Solve rebuilds it.
 */
#include "engine/animation/look_at_solver.h"

#include <algorithm>
#include <cmath>

#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/object/exceptions.h"
#include "engine/reflect/type_registry.h"

namespace Smeltry {

void LookAtSolver::Describe(TypeBuilder<LookAtSolver>& t) {
    t.Field("head", &LookAtSolver::head);
    t.Field("spine", &LookAtSolver::spine);
    t.Field("forwardAxis", &LookAtSolver::forwardAxis);
    t.Field("bodyWeight", &LookAtSolver::bodyWeight);
}

void LookAtSolver::SetWeight(float value) {
    if (std::isnan(value)) throw ArgumentOutOfRangeException("value", "The weight must be a number");
    weight = std::clamp(value, 0.0f, 1.0f);
}

void LookAtSolver::SetHead(Transform* value) {
    head = value;
    chainBuilt_ = false;
}

void LookAtSolver::SetSpine(std::vector<Transform*> bones) {
    spine.clear();
    for (Transform* b : bones) spine.emplace_back(b);
    chainBuilt_ = false;
}

void LookAtSolver::SetBodyWeight(float value) {
    if (std::isnan(value)) throw ArgumentOutOfRangeException("value", "The body weight must be a number");
    bodyWeight = std::clamp(value, 0.0f, 1.0f);
}

void LookAtSolver::Start() {
    // Until told otherwise the character looks where its head already points.
    if (Transform* h = head.Get()) {
        targetPosition = h->Position() + h->Rotation() * Vector3::Normalize(forwardAxis);
    }
}

void LookAtSolver::LateUpdate() {
    Solve();
}

void LookAtSolver::RebuildChain() {
    // Bones leaving the chain get their own pose back first.
    for (Bone& b : chain_) {
        Transform* t = b.transform.Get();
        // A rotation that differs from solved was written by something else since, so it is left
        // alone.
        if (t != nullptr && b.turned && t->LocalRotation() == b.solved) t->SetLocalRotation(b.animated);
    }
    chain_.clear();
    for (const Ref<Transform>& s : spine) {
        // The head is appended last, so a spine entry naming it would turn it twice.
        if (s && s != head) chain_.push_back(Bone{s});
    }
    if (head) chain_.push_back(Bone{head});
    chainBuilt_ = true;
}

void LookAtSolver::Solve() {
    if (!chainBuilt_) RebuildChain();
    for (Bone& b : chain_) {
        Transform* t = b.transform.Get();
        if (t == nullptr) continue;
        if (b.turned && t->LocalRotation() == b.solved) {
            t->SetLocalRotation(b.animated);
        } else {
            b.animated = t->LocalRotation();
        }
        // Cleared before the early returns, so a bone left unturned now is not reset to an old
        // pose next time.
        b.turned = false;
    }
    Transform* h = head.Get();
    if (weight <= 0.0f || h == nullptr || chain_.empty()) return;
    const glm::vec3 axis = Vector3::Normalize(forwardAxis);
    if (axis == glm::vec3(0.0f)) return;
    const std::size_t spineBones = chain_.size() - 1;
    for (std::size_t k = 0; k < chain_.size(); ++k) {
        Transform* t = chain_[k].transform.Get();
        if (t == nullptr) continue;
        // With two spine bones and a bodyWeight of 0.5, each takes 0.25 of the remaining turn. An
        // empty spine never reaches the division.
        const float share = k < spineBones ? bodyWeight / static_cast<float>(spineBones) : 1.0f;
        // Measured again for each bone, because turning a spine bone also moves the head.
        const glm::vec3 toTarget = targetPosition - h->Position();
        if (Vector3::SqrMagnitude(toTarget) < 1e-12f) return;
        const glm::quat turn = Quaternion::FromToRotation(h->Rotation() * axis, toTarget);
        const glm::quat partial = Quaternion::Slerp(Quaternion::identity(), turn, weight * share);
        t->SetRotation(partial * t->Rotation());
        // Read back after the world rotation is set, since the next solve compares local rotations
        // exactly.
        chain_[k].solved = t->LocalRotation();
        chain_[k].turned = true;
    }
}

}  // namespace Smeltry
