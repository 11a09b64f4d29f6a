#pragma once

#include <string>
#include <vector>

#include "engine/scene/cogwork.h"
#include "engine/scene/event_list.h"

namespace Smeltry {

template <class T>
class TypeBuilder;

// What a receiver does on one signal.
struct SignalReaction {
    std::string signal;
    EventList reaction;

    static void Describe(TypeBuilder<SignalReaction>& t);
    void OnContentLoaded() const;
};

// Reacts to the signals of the timelines that the PlayableDirector beside it plays: each reaction
// to the signal runs, in the order listed. A disabled receiver hears nothing.
class SignalReceiver : public Cogwork {
    SMELTRY_TYPE(SignalReceiver, Cogwork)

  public:
    static void Describe(TypeBuilder<SignalReceiver>& t);

    void OnSignal(const std::string& signal);

    const std::vector<SignalReaction>& reactions() const { return reactions_; }
    void AddReaction(SignalReaction reaction) { reactions_.push_back(std::move(reaction)); }

  private:
    std::vector<SignalReaction> reactions_;
};

}  // namespace Smeltry
