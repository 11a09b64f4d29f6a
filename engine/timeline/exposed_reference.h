#pragma once

#include <string>

namespace Smeltry {

class Object;
class PlayableDirector;
template <class T>
class TypeBuilder;

// A clip asset's link to an object of the scene its timeline plays in. A timeline is a record of its
// own and cannot point into a scene, so it names the link ({"exposedName": "control"}) and the
// director playing it looks the name up in its own table.
struct ExposedReference {
    std::string exposedName;

    // The object `director` binds the name to; null when it binds none or the object is gone.
    Object* Resolve(const PlayableDirector& director) const;
    // The same, as a T (null when the object is not one).
    template <class T>
    T* Resolve(const PlayableDirector& director) const {
        return dynamic_cast<T*>(Resolve(director));
    }

    static void Describe(TypeBuilder<ExposedReference>& t);
};

}  // namespace Smeltry
