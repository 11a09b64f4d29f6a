#pragma once

// Declares a type's reflection identity inside its class body: its name and its base. Leaves the
// class's access at private, as at the start of a class. Every registered type declares its own:
// registering a class that only inherits its base's declaration does not compile.
#define SMELTRY_TYPE(Class, BaseClass)                     \
  public:                                                  \
    using SmeltryBase = BaseClass;                         \
    using SmeltrySelf = Class;                             \
    static constexpr const char* SmeltryTypeName = #Class; \
                                                           \
  private:
