#pragma once

namespace Smeltry {
class Transform;
}

namespace Grimhollow::Gameplay::Enemies {

class Obstacle;

// What the avoidance service needs to know of whoever asks it to steer: how far ahead and how wide
// it looks, how hard it is pushed and how much of its own way it keeps, where it stands and looks,
// and its own obstacle, which it must not avoid.
class IAvoider {
  public:
    virtual ~IAvoider() = default;
    // Metres.
    virtual float AvoidanceDistance() const = 0;
    // Degrees either side of the facing.
    virtual float AvoidanceAngle() const = 0;
    virtual float AvoidanceStrength() const = 0;
    virtual float AvoidancePower() const = 0;
    virtual float Persistence() const = 0;
    virtual Smeltry::Transform* Transform() const = 0;
    // Null when the avoider has none.
    virtual Enemies::Obstacle* Obstacle() const = 0;
};

}  // namespace Grimhollow::Gameplay::Enemies
