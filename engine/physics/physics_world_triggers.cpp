/*
 * Turns the contacts left by a physics step into trigger enter and exit calls, in two stages.
 * CollectTriggerPairs gathers the touching pairs, compares them with the previous set in pairs_
 * and queues the differences in calls_. SendTriggerEvents then works through that queue, so
 * callbacks run only once the pair lists are settled. Queued colliders are held weakly, since one
 * callback can destroy a collider that a later call names.
 */
#include "engine/physics/physics_world.h"

#include <algorithm>

#include "engine/physics/bullet_convert.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/lifecycle.h"
#include "engine/scene/trellin.h"

// Trigger pairs found by a step, and the enter and exit calls they make.
namespace Smeltry::detail {

void PhysicsWorld::CollectTriggerPairs() {
    nextPairs_.clear();
    const int manifolds = dispatcher_->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        Collider* a = AsCollider(m->getBody0());
        Collider* b = AsCollider(m->getBody1());
        if (a == nullptr || b == nullptr || (!a->isTrigger_ && !b->isTrigger_)) continue;
        bool touching = false;
        // Bullet keeps contact points across a small gap, so a manifold alone does not prove
        // touch; one point at distance zero or less does.
        for (int p = 0; p < m->getNumContacts() && !touching; ++p)
            touching = m->getContactPoint(p).getDistance() <= 0.0f;
        if (!touching) continue;
        // Lower ID first, so 7 against 3 and 3 against 7 both become (3, 7).
        if (a->GetInstanceID() > b->GetInstanceID()) std::swap(a, b);
        nextPairs_.push_back({a->GetInstanceID(), b->GetInstanceID(), Ref<Collider>(a), Ref<Collider>(b)});
    }
    // Both walks below need sorted lists, and unique drops only neighbouring duplicates.
    std::sort(nextPairs_.begin(), nextPairs_.end());
    nextPairs_.erase(std::unique(nextPairs_.begin(), nextPairs_.end()), nextPairs_.end());

    calls_.clear();
    // Exits first, then enters, each in pair order so runs repeat exactly.
    std::size_t i = 0;
    std::size_t j = 0;
    // With old pairs A, C and new pairs B, C, this walk queues the exit of A, steps over B and
    // passes C silently.
    while (i < pairs_.size() || j < nextPairs_.size()) {
        if (j == nextPairs_.size() || (i < pairs_.size() && pairs_[i] < nextPairs_[j])) {
            // A pair with a destroyed collider ends without calls: nobody could be handed it.
            const auto& p = pairs_[i++];
            if (p.first && p.second) {
                calls_.push_back({p.first, p.second, false});
                calls_.push_back({p.second, p.first, false});
            }
        } else if (i == pairs_.size() || nextPairs_[j] < pairs_[i]) {
            ++j;
        } else {
            ++i;
            ++j;
        }
    }
    i = 0;
    j = 0;
    // The same lists now yield only the enter of B.
    while (j < nextPairs_.size()) {
        if (i < pairs_.size() && pairs_[i] < nextPairs_[j]) {
            ++i;
        } else if (i < pairs_.size() && pairs_[i] == nextPairs_[j]) {
            ++i;
            ++j;
        } else {
            const auto& p = nextPairs_[j++];
            calls_.push_back({p.first, p.second, true});
            calls_.push_back({p.second, p.first, true});
        }
    }
    // The new set becomes the old one for the next collect, and both buffers keep their capacity.
    pairs_.swap(nextPairs_);
}

void PhysicsWorld::SendTriggerEvents() {
    auto& life = Lifecycle::Get();
    auto deliver = [&life](const Ref<Trellin>& target, const Ref<Collider>& other, bool enter) {
        // The component count is read anew each round, as the last callback may have changed it.
        for (std::size_t k = 0; target && k < target->Components().size(); ++k) {
            Collider* o = other.Get();
            if (o == nullptr) return;
            auto* cog = dynamic_cast<Cogwork*>(target->Components()[k].get());
            if (cog == nullptr) continue;
            if (enter) {
                life.SendTriggerEnter(cog, o);
            } else {
                life.SendTriggerExit(cog, o);
            }
        }
    };
    // Callbacks may destroy or disable anything: every call re-checks both colliders.
    for (std::size_t k = 0; k < calls_.size(); ++k) {
        const TriggerCall call = calls_[k];
        Collider* self = call.self.Get();
        if (self == nullptr || !call.other) continue;
        const Ref<Trellin> own(self->GetTrellin());
        Rigidbody* rb = self->attachedRigidbody();
        // Looked up before the first delivery, so a callback that detaches the collider does not
        // change who is told.
        const Ref<Trellin> bodyObject(rb != nullptr ? rb->GetTrellin() : nullptr);
        deliver(own, call.other, call.enter);
        if (bodyObject && bodyObject != own) deliver(bodyObject, call.other, call.enter);
    }
    calls_.clear();
}

}  // namespace Smeltry::detail
