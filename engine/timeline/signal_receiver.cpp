/*
 * Runs the reactions whose name equals an incoming signal, in list order, through their event
 * lists.
 */
#include "engine/timeline/signal_receiver.h"

#include "engine/object/exceptions.h"
#include "engine/reflect/type_registry.h"

namespace Smeltry {

void SignalReaction::Describe(TypeBuilder<SignalReaction>& t) {
    t.Field("signal", &SignalReaction::signal).Public();
    t.Field("reaction", &SignalReaction::reaction).Public();
}

void SignalReaction::OnContentLoaded() const {
    // An empty name is refused because a SignalEmitter from content must have a name too.
    if (signal.empty()) throw ArgumentException("a reaction needs the name of its signal");
}

void SignalReceiver::Describe(TypeBuilder<SignalReceiver>& t) {
    t.Field("reactions", &SignalReceiver::reactions_);
}

void SignalReceiver::OnSignal(const std::string& signal) {
    // Indexed, and bounded by the length at the start: a reaction may add reactions.
    const std::size_t count = reactions_.size();
    // With two reactions at the start, a third added by the first waits for the next signal. The
    // size is read again in case a reaction shortens the list.
    for (std::size_t i = 0; i < count && i < reactions_.size(); ++i) {
        if (reactions_[i].signal == signal) reactions_[i].reaction.Invoke();
    }
}

}  // namespace Smeltry
