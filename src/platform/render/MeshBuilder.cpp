#include "platform/render/MeshBuilder.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <glm/gtc/constants.hpp>

namespace hh {
namespace {

constexpr int kRoundSegments = 16;  // around cylinders, spheres and capsules
constexpr int kSphereRings = 10;    // from pole to pole

class MeshWriter {
  public:
    explicit MeshWriter(MeshData& mesh) : mesh_(mesh) {}

    uint16_t Vertex(const glm::vec3& position, const glm::vec3& normal) {
        assert(mesh_.vertices.size() < 0xFFFF);
        mesh_.vertices.push_back({position, normal});
        return static_cast<uint16_t>(mesh_.vertices.size() - 1);
    }

    [[nodiscard]] uint16_t vertexCount() const { return static_cast<uint16_t>(mesh_.vertices.size()); }

    void Triangle(uint16_t a, uint16_t b, uint16_t c) {
        mesh_.indices.insert(mesh_.indices.end(), {a, b, c});
    }

    // A flat polygon (3 or 4 corners in order around it) facing `normal`, whichever way the corners run.
    void Face(std::initializer_list<glm::vec3> corners, const glm::vec3& normal) {
        std::vector<glm::vec3> points(corners);
        if (glm::dot(glm::cross(points[1] - points[0], points[2] - points[0]), normal) < 0.0f) {
            std::reverse(points.begin(), points.end());
        }
        const auto first = static_cast<uint16_t>(mesh_.vertices.size());
        for (const glm::vec3& p : points) Vertex(p, normal);
        for (size_t i = 1; i + 1 < points.size(); ++i) {
            Triangle(first, static_cast<uint16_t>(first + i), static_cast<uint16_t>(first + i + 1));
        }
    }

    // A grid of rings (rows, top first) of `kRoundSegments + 1` vertices; the seam is duplicated. Rings
    // that shrink to a point (poles) get triangles on one side only. The band below row `flatBand` joins
    // two copies of one ring (zero area until the capsule shader stretches it).
    void RingGrid(int rows, int firstVertex, int flatBand = -1) {
        const int stride = kRoundSegments + 1;
        for (int row = 0; row + 1 < rows; ++row) {
            for (int i = 0; i < kRoundSegments; ++i) {
                const auto upperLeft = static_cast<uint16_t>(firstVertex + row * stride + i);
                const auto upperRight = static_cast<uint16_t>(upperLeft + 1);
                const auto lowerLeft = static_cast<uint16_t>(upperLeft + stride);
                const auto lowerRight = static_cast<uint16_t>(lowerLeft + 1);
                const bool upperIsPole = row != flatBand && Coincide(upperLeft, upperRight);
                const bool lowerIsPole = row != flatBand && Coincide(lowerLeft, lowerRight);
                if (!lowerIsPole) Triangle(lowerLeft, lowerRight, upperRight);
                if (!upperIsPole) Triangle(lowerLeft, upperRight, upperLeft);
            }
        }
    }

  private:
    [[nodiscard]] bool Coincide(uint16_t a, uint16_t b) const {
        return glm::distance(mesh_.vertices[a].position, mesh_.vertices[b].position) < 1e-5f;
    }

    MeshData& mesh_;
};

glm::vec3 AroundY(float angle) { return {std::sin(angle), 0.0f, std::cos(angle)}; }

void BuildBox(MeshWriter& out) {
    const glm::vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int a = 0; a < 3; ++a) {
        const glm::vec3 u = axes[(a + 1) % 3] * 0.5f;
        const glm::vec3 v = axes[(a + 2) % 3] * 0.5f;
        for (float side : {-1.0f, 1.0f}) {
            const glm::vec3 n = axes[a] * side;
            const glm::vec3 c = n * 0.5f;
            out.Face({c - u - v, c + u - v, c + u + v, c - u + v}, n);
        }
    }
}

void BuildCylinder(MeshWriter& out) {
    const float step = glm::two_pi<float>() / kRoundSegments;
    // Side: a ring at the top, then one at the bottom.
    const auto sideStart = static_cast<int>(out.Vertex({0, 0.5f, 0.5f}, {0, 0, 1}));
    for (int row = 0; row < 2; ++row) {
        const float y = row == 0 ? 0.5f : -0.5f;
        for (int i = 0; i <= kRoundSegments; ++i) {
            if (row == 0 && i == 0) continue;  // written above to learn the start index
            const glm::vec3 d = AroundY(static_cast<float>(i) * step);
            out.Vertex(d * 0.5f + glm::vec3(0, y, 0), d);
        }
    }
    out.RingGrid(2, sideStart);
    // Caps: a fan around a centre vertex.
    for (float y : {0.5f, -0.5f}) {
        const glm::vec3 n(0, y > 0 ? 1.0f : -1.0f, 0);
        const uint16_t centre = out.Vertex({0, y, 0}, n);
        for (int i = 0; i < kRoundSegments; ++i)
            out.Vertex(AroundY(static_cast<float>(i) * step) * 0.5f + glm::vec3(0, y, 0), n);
        for (int i = 0; i < kRoundSegments; ++i) {
            const auto a = static_cast<uint16_t>(centre + 1 + i);
            const auto b = static_cast<uint16_t>(centre + 1 + (i + 1) % kRoundSegments);
            if (y > 0) {
                out.Triangle(centre, a, b);
            } else {
                out.Triangle(centre, b, a);
            }
        }
    }
}

// A sphere of diameter 1, rings from the top pole down. With `doubleEquator` the equator ring is written
// twice (the capsule's cylinder is the band between the copies); the index of the second copy is returned.
uint16_t BuildRoundedShape(MeshWriter& out, bool doubleEquator) {
    const float step = glm::two_pi<float>() / kRoundSegments;
    const int first = static_cast<int>(out.Vertex({0, 0.5f, 0}, {0, 1, 0}));
    int rows = 0;
    uint16_t split = 0;
    for (int ring = 0; ring <= kSphereRings; ++ring) {
        const float polar = glm::pi<float>() * static_cast<float>(ring) / kSphereRings;
        const int copies = doubleEquator && ring == kSphereRings / 2 ? 2 : 1;
        for (int copy = 0; copy < copies; ++copy) {
            if (copy == 1) split = out.vertexCount();
            for (int i = 0; i <= kRoundSegments; ++i) {
                if (ring == 0 && i == 0) continue;  // written above to learn the start index
                const glm::vec3 n = AroundY(static_cast<float>(i) * step) * std::sin(polar) +
                                    glm::vec3(0, std::cos(polar), 0);
                out.Vertex(n * 0.5f, n);
            }
            ++rows;
        }
    }
    out.RingGrid(rows, first, doubleEquator ? kSphereRings / 2 : -1);
    return split;
}

void BuildRamp(MeshWriter& out) {
    const glm::vec3 lowLeft(-0.5f, -0.5f, -0.5f), lowRight(0.5f, -0.5f, -0.5f);
    const glm::vec3 backLeft(-0.5f, -0.5f, 0.5f), backRight(0.5f, -0.5f, 0.5f);
    const glm::vec3 topLeft(-0.5f, 0.5f, 0.5f), topRight(0.5f, 0.5f, 0.5f);
    out.Face({lowLeft, lowRight, backRight, backLeft}, {0, -1, 0});
    out.Face({lowLeft, lowRight, topRight, topLeft}, glm::normalize(glm::vec3(0, 1, -1)));
    out.Face({backLeft, backRight, topRight, topLeft}, {0, 0, 1});
    out.Face({lowLeft, backLeft, topLeft}, {-1, 0, 0});
    out.Face({lowRight, backRight, topRight}, {1, 0, 0});
}

void BuildPlane(MeshWriter& out) {
    out.Face({{-0.5f, 0, -0.5f}, {0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}, {-0.5f, 0, 0.5f}}, {0, 1, 0});
}

}  // namespace

MeshData BuildMesh(MeshKind kind) {
    MeshData mesh;
    MeshWriter out(mesh);
    switch (kind) {
        case MeshKind::Box:
            BuildBox(out);
            break;
        case MeshKind::Cylinder:
            BuildCylinder(out);
            break;
        case MeshKind::Sphere:
            (void)BuildRoundedShape(out, false);
            break;
        case MeshKind::Capsule:
            mesh.capsuleSplit = BuildRoundedShape(out, true);
            break;
        case MeshKind::Ramp:
            BuildRamp(out);
            break;
        case MeshKind::Plane:
            BuildPlane(out);
            break;
    }
    return mesh;
}

glm::vec4 MeshBounds(MeshKind kind) {
    switch (kind) {
        case MeshKind::Box:
            return {0.0f, 0.0f, 0.0f, 0.8661f};
        case MeshKind::Cylinder:
            return {0.0f, 0.0f, 0.0f, 0.7072f};
        case MeshKind::Sphere:
            return {0.0f, 0.0f, 0.0f, 0.5001f};
        case MeshKind::Capsule:  // stays within the unit box whatever the scale
            return {0.0f, 0.0f, 0.0f, 0.8661f};
        case MeshKind::Ramp:
            return {0.0f, 0.0f, 0.0f, 0.8661f};
        case MeshKind::Plane:
            return {0.0f, 0.0f, 0.0f, 0.7072f};
    }
    return {0.0f, 0.0f, 0.0f, 1.0f};
}

}  // namespace hh
