#pragma once

namespace Grimhollow::Gameplay::Enemies {

// The state one zombie's parts share, owned by its rig. The core health lives here so the parts
// read it without holding the health component. The rest of the zombie's state joins it with the
// weapons room.
class ZombieData {
  public:
    float CurrentHealth() const { return currentHealth; }
    void SetCurrentHealth(float value) { currentHealth = value; }
    bool IsDead() const { return currentHealth <= 0.0f; }

  private:
    float currentHealth = 100.0f;
};

}  // namespace Grimhollow::Gameplay::Enemies
