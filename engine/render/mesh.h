#pragma once
// Triangle meshes for the 3D levels: positions, normals, texture coordinates and one
// index list per material slot.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace vx {

struct GpuMesh {
    unsigned vao = 0, vbo = 0, ibo = 0;
    unsigned generation = 0;
    uint64_t version = 0;
};

class Mesh {
public:
    Mesh() = default;
    ~Mesh();
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    // The built-in shapes by name: "Cube" (1 x 1 x 1, six slots: +x, -x, +y, -y, +z, -z),
    // "Plane" (10 x 10 in xz, facing +y) and "Quad" (1 x 1 in xy, facing -z). Null otherwise.
    static std::shared_ptr<Mesh> Load(const std::string& name);

    std::string name;
    std::vector<Vec3> vertices, normals;
    std::vector<Vec2> uv;
    std::vector<std::vector<uint32_t>> submeshes;
    // Call after changing the lists, so the next draw uploads them.
    void changed() { ++version_; }

    Vec3 boundsMin() const;
    Vec3 boundsMax() const;
    uint64_t version() const { return version_; }
    mutable GpuMesh gpu;

private:
    uint64_t version_ = 1;
};

}  // namespace vx
