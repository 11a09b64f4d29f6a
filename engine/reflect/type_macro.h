#pragma once

// Declares a type's reflection identity inside its class body: its name and its base. Leaves the
// class's access at private, as at the start of a class.
#define SMELTRY_TYPE(Class, BaseClass)                     \
  public:                                                  \
    using SmeltryBase = BaseClass;                         \
    static constexpr const char* SmeltryTypeName = #Class; \
                                                           \
  private:
