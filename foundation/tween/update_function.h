#pragma once

namespace VORN::Tween {

// A driver's entry: one handler of one object, called with the frame's delta time in seconds. Kept
// as two plain pointers so registering, comparing and ticking never allocate. Two entries are equal
// when they name the same handler of the same object.
struct UpdateFunction {
    void* target = nullptr;
    void (*invoke)(void* target, float deltaTime) = nullptr;

    void operator()(float deltaTime) const { invoke(target, deltaTime); }
    bool operator==(const UpdateFunction& other) const = default;

    template <class T, void (T::*Method)(float)>
    static UpdateFunction Of(T* object) {
        return {object, [](void* self, float deltaTime) { (static_cast<T*>(self)->*Method)(deltaTime); }};
    }
};

}  // namespace VORN::Tween
