#pragma once

#include <string>
#include <vector>

namespace Smeltry {
struct TypeInfo;
}

namespace Grimhollow::App {

// The registered types content could make that this run's content never made: components no scene
// or template placed, configuration records no file held, records no file nested. In registration
// order.
std::vector<const Smeltry::TypeInfo*> TypesContentNeverMade();

// --report-types: a header line, then one type name a line.
std::string TypesContentNeverMadeReport();

}  // namespace Grimhollow::App
