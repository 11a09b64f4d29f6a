/*
 * Registers the clip's data for reflection and guards it on its two ways in. Code that builds a
 * clip goes through the setters, which check a value before storing it, while a loaded clip has
 * its fields filled first and is checked afterwards in OnAfterDeserialize. Both ways end in
 * SortEvents, so readers of the events get them in time order.
 */
#include "engine/animation/animation_clip.h"

#include <algorithm>
#include <cmath>

#include "engine/object/exceptions.h"
#include "engine/reflect/type_registry.h"

namespace Smeltry {

void ClipEvent::Describe(TypeBuilder<ClipEvent>& t) {
    t.Field("normalizedTime", &ClipEvent::normalizedTime).Public();
    t.Field("functionName", &ClipEvent::functionName).Public();
    t.Field("stringParameter", &ClipEvent::stringParameter).Public();
}

void ClipCurve::Describe(TypeBuilder<ClipCurve>& t) {
    t.Field("path", &ClipCurve::path).Public();
    t.Field("type", &ClipCurve::type).Public();
    t.Field("propertyName", &ClipCurve::propertyName).Public();
    t.Field("curve", &ClipCurve::curve).Public();
}

void AnimationClip::Describe(TypeBuilder<AnimationClip>& t) {
    t.Field("length", &AnimationClip::length);
    t.Field("isLooping", &AnimationClip::isLooping);
    t.Field("rootVelocity", &AnimationClip::rootVelocity);
    t.Field("rootAngularVelocity", &AnimationClip::rootAngularVelocity);
    t.Field("events", &AnimationClip::events);
    t.Field("curves", &AnimationClip::curves);
}

void AnimationClip::SetLength(float seconds) {
    // The comparison is negated so that NaN, which fails every comparison, is refused too;
    // infinity needs the separate test.
    if (!(seconds >= 0.0f) || !std::isfinite(seconds)) {
        throw ArgumentOutOfRangeException("seconds", "A clip's length must be 0 or more seconds");
    }
    length = seconds;
}

void AnimationClip::AddEvent(ClipEvent event) {
    if (!(event.normalizedTime >= 0.0f && event.normalizedTime <= 1.0f)) {
        throw ArgumentOutOfRangeException("normalizedTime",
                                          "A clip event's time must lie within the cycle (0 to 1)");
    }
    events.push_back(std::move(event));
    SortEvents();
}

void AnimationClip::SetCurve(const std::string& path, const std::string& type,
                             const std::string& propertyName, const AnimationCurve& curve) {
    auto same = [&](const ClipCurve& c) {
        return c.path == path && c.type == type && c.propertyName == propertyName;
    };
    auto it = std::find_if(curves.begin(), curves.end(), same);
    // A curve without keys is never stored. Removing a property the clip does not have does
    // nothing.
    if (curve.length() == 0) {
        if (it != curves.end()) curves.erase(it);
        return;
    }
    if (it != curves.end()) {
        // Replacing in place keeps the property's position in the list.
        it->curve = curve;
    } else {
        curves.push_back(ClipCurve{path, type, propertyName, curve});
    }
}

void AnimationClip::SortEvents() {
    // The sort is stable, so events at the same time keep the order in which they were added or
    // loaded.
    std::stable_sort(events.begin(), events.end(), [](const ClipEvent& a, const ClipEvent& b) {
        return a.normalizedTime < b.normalizedTime;
    });
}

void AnimationClip::OnAfterDeserialize() {
    if (length < 0.0f) throw ArgumentException("AnimationClip: \"length\" must be 0 or more seconds");
    // Sorting waits until after this loop, so the index in the message is the event's position in
    // the loaded data.
    for (std::size_t i = 0; i < events.size(); ++i) {
        if (events[i].normalizedTime < 0.0f || events[i].normalizedTime > 1.0f) {
            throw ArgumentException("AnimationClip: \"events[" + std::to_string(i) +
                                    "].normalizedTime\" must lie within the cycle (0 to 1)");
        }
    }
    SortEvents();
}

}  // namespace Smeltry
