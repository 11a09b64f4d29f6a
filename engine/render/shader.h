#pragma once

#include <string>

namespace Smeltry {

class Shader {
  public:
    // The id of a shader property name: the same name gives the same id for the rest of the run,
    // so callers look a name up once and keep the id.
    static int PropertyToID(const std::string& name);
};

}  // namespace Smeltry
