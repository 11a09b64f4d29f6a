#pragma once

// Shared by the navigation mesh tests: meshes written as source files.

#include <string>
#include <vector>

#include <fmt/format.h>
#include <glm/vec3.hpp>

namespace Smeltry::Testing {

struct SourceMesh {
    int area = 0;
    std::vector<glm::vec3> vertices;
    std::vector<int> triangles;
};

// A flat rectangle at height `y`, facing up.
inline SourceMesh Floor(float x0, float z0, float x1, float z1, float y = 0.0f, int area = 0) {
    return {area, {{x0, y, z0}, {x0, y, z1}, {x1, y, z1}, {x1, y, z0}}, {0, 1, 2, 0, 2, 3}};
}

// A closed box without a bottom standing on `y0`: four upright sides and a top facing up.
inline SourceMesh Block(float x0, float z0, float x1, float z1, float y0, float y1) {
    SourceMesh m;
    m.vertices = {{x0, y0, z0}, {x1, y0, z0}, {x1, y0, z1}, {x0, y0, z1},
                  {x0, y1, z0}, {x1, y1, z0}, {x1, y1, z1}, {x0, y1, z1}};
    m.triangles = {4, 7, 6, 4, 6, 5};
    for (int side = 0; side < 4; ++side) {
        const int a = side;
        const int b = (side + 1) % 4;
        m.triangles.insert(m.triangles.end(), {a, b, b + 4, a, b + 4, a + 4});
    }
    return m;
}

inline std::string MeshJson(const SourceMesh& mesh) {
    std::string text = fmt::format("{{\"area\": {}, \"vertices\": [", mesh.area);
    for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
        const glm::vec3& v = mesh.vertices[i];
        text += fmt::format("{}[{}, {}, {}]", i == 0 ? "" : ", ", v.x, v.y, v.z);
    }
    text += "], \"triangles\": [";
    for (std::size_t i = 0; i < mesh.triangles.size(); ++i)
        text += fmt::format("{}{}", i == 0 ? "" : ", ", mesh.triangles[i]);
    return text + "]}";
}

// A source record file; `settings` are further fields, each followed by a comma.
inline std::string SourceJson(const std::vector<SourceMesh>& meshes, const std::string& settings = "") {
    std::string list;
    for (const SourceMesh& m : meshes) list += (list.empty() ? "" : ", ") + MeshJson(m);
    return "{\"type\": \"NavMeshSource\", \"fields\": {" + settings + "\"meshes\": [" + list + "]}}";
}

// The yard: a 10 m square floor split by a wall that leaves a way round at its west end, and a
// bridge of area 3 from the floor's east side to an island.
//
//    z=5 +----------------+
//        |                |==bridge==+--------+
//        |                |  (z 2-4) | island |
//    z=0 |     ###########|          | (8-12) |
//        |    x=-3 wall   |          +--------+
//   z=-5 +----------------+
//      x=-5             x=5        x=8
inline std::vector<SourceMesh> Yard() {
    return {Floor(-5, -5, 5, 5), Block(-3, -0.25f, 5, 0.25f, 0, 2), Floor(5, 2, 8, 4, 0, 3),
            Floor(8, 1, 12, 5)};
}

}  // namespace Smeltry::Testing
