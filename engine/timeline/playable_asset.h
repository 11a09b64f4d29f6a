#pragma once

#include <memory>

#include "engine/object/type_macro.h"
#include "engine/timeline/playable_behaviour.h"

namespace Smeltry {

class PlayableDirector;

// The content of a timeline clip: a polymorphic record that games derive their clip types from,
// written in a timeline as {"type": "...", "fields": {...}}.
class PlayableAsset {
    SMELTRY_TYPE(PlayableAsset, void)

  public:
    virtual ~PlayableAsset() = default;

    // Makes the clip's behaviour when `director` builds the timeline, once per clip and play; links
    // into the scene (ExposedReference) are resolved from the director here. Null: the clip does
    // nothing.
    virtual std::unique_ptr<PlayableBehaviour> CreateBehaviour(PlayableDirector& director) = 0;
};

}  // namespace Smeltry
