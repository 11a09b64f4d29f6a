#pragma once

#include "engine/reflect/type_registry.h"
#include "engine/runtime/cogwork.h"

namespace Grimhollow::Gameplay::World {

// The lift the player rides between floors; its back doors let the arcade tutorial's zombie in.
class Elevator : public Smeltry::Cogwork {
    SMELTRY_TYPE(Elevator, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<Elevator>&) {}
    void OpenBackDoors() { ++backDoorsOpened; }
    int BackDoorsOpened() const { return backDoorsOpened; }

  private:
    int backDoorsOpened = 0;
};

}  // namespace Grimhollow::Gameplay::World
