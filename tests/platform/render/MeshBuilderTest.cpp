/*
 * Builds the unit mesh of a kind with BuildMesh and checks its geometry directly, without drawing
 * anything. The parameterised test takes one MeshCase at a time and goes from list sizes to
 * extents, then to the winding and normals of the triangles, and last to the sphere from
 * MeshBounds. The capsule is first pulled apart at its capsuleSplit, so its expected corners are
 * those of the stretched shape. Two further tests pin down what the extents cannot show: the
 * direction in which the ramp climbs and the roundness of the sphere and capsule.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "platform/render/MeshBuilder.h"

namespace hh {
namespace {

struct MeshCase {
    MeshKind kind;
    glm::vec3 inside;  // a point inside the (convex) shape; unused for the plane
    glm::vec3 minCorner;
    glm::vec3 maxCorner;
    // An upper limit and not an exact count, so a mesh may get cheaper without a change here.
    size_t maxVertices;
};

// GoogleTest finds this overload by argument-dependent lookup and uses it to name the parameter in
// its output, in place of a dump of the struct's bytes.
void PrintTo(const MeshCase& c, std::ostream* os) { *os << "mesh kind " << static_cast<int>(c.kind); }

class MeshBuilderTest : public ::testing::TestWithParam<MeshCase> {};

// A capsule twice as tall as wide: its halves move apart by half a unit each (see MeshData).
MeshData Stretched(MeshData mesh) {
    // Vertices before capsuleSplit belong to the upper half. The top pole goes from y 0.5 to 1.0
    // and the bottom pole from -0.5 to -1.0, which gives the corners listed for the capsule.
    for (size_t i = 0; i < mesh.vertices.size(); ++i) {
        mesh.vertices[i].position.y += i < mesh.capsuleSplit ? 0.5f : -0.5f;
    }
    return mesh;
}

TEST_P(MeshBuilderTest, TrianglesWindCounterClockwiseAroundTheirOutsideAndStayInTheUnitShape) {
    const MeshCase c = GetParam();
    const MeshData mesh = c.kind == MeshKind::Capsule ? Stretched(BuildMesh(c.kind)) : BuildMesh(c.kind);
    ASSERT_FALSE(mesh.indices.empty());
    // The triangle loop reads i + 1 and i + 2, so a partial triangle at the end has to stop the
    // test here.
    ASSERT_EQ(mesh.indices.size() % 3, 0u);
    EXPECT_LE(mesh.vertices.size(), c.maxVertices) << "vertex count drives the cost on a software rasteriser";

    // Starts inside out, so the first vertex replaces both corners.
    glm::vec3 low(1e9f), high(-1e9f);
    for (const MeshVertex& v : mesh.vertices) {
        low = glm::min(low, v.position);
        high = glm::max(high, v.position);
        EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
    }
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(low[axis], c.minCorner[axis], 1e-4f);
        EXPECT_NEAR(high[axis], c.maxCorner[axis], 1e-4f);
    }

    for (size_t i = 0; i < mesh.indices.size(); i += 3) {
        // An assertion, since the lines below index the vertices with these values.
        ASSERT_LT(std::max({mesh.indices[i], mesh.indices[i + 1], mesh.indices[i + 2]}),
                  mesh.vertices.size());
        const MeshVertex& a = mesh.vertices[mesh.indices[i]];
        const MeshVertex& b = mesh.vertices[mesh.indices[i + 1]];
        const MeshVertex& d = mesh.vertices[mesh.indices[i + 2]];
        // Points to the side from which a, b, d run counter-clockwise; its length is twice the
        // triangle's area. For a (0,0,0), b (0,0,1), d (1,0,0) it is (0,1,0), so that triangle
        // faces up.
        const glm::vec3 cross = glm::cross(b.position - a.position, d.position - a.position);
        ASSERT_GT(glm::length(cross), 1e-6f) << "degenerate triangle at " << i;
        // In a convex shape the way from an inner point to a face's centre leads outwards. The
        // flat plane has no inside, so up counts as its outside.
        const glm::vec3 outward = c.kind == MeshKind::Plane
                                      ? glm::vec3(0, 1, 0)
                                      : (a.position + b.position + d.position) / 3.0f - c.inside;
        EXPECT_GT(glm::dot(cross, outward), 0.0f) << "triangle " << i / 3 << " winds inwards";
        // Smooth normals may lean away from the flat face, but by less than a right angle.
        for (const MeshVertex* v : {&a, &b, &d}) {
            EXPECT_GT(glm::dot(v->normal, cross), 0.0f)
                << "normal disagrees with the face, triangle " << i / 3;
        }
    }

    // The centre is in xyz and the radius in w. The mesh is built again because the capsule above
    // may be stretched, while these bounds are held against the unit shape.
    const glm::vec4 bounds = MeshBounds(c.kind);
    for (const MeshVertex& v : BuildMesh(c.kind).vertices) {
        EXPECT_LE(glm::distance(v.position, glm::vec3(bounds)), bounds.w) << "outside the culling sphere";
    }
}

// The ramp needs its own inner point: its slope is the plane y = z, which passes through the
// origin, whereas (0, -0.2, 0.2) lies below it.
INSTANTIATE_TEST_SUITE_P(
    UnitMeshes, MeshBuilderTest,
    ::testing::Values(MeshCase{MeshKind::Box, {0, 0, 0}, glm::vec3(-0.5f), glm::vec3(0.5f), 24},
                      MeshCase{MeshKind::Cylinder, {0, 0, 0}, glm::vec3(-0.5f), glm::vec3(0.5f), 80},
                      MeshCase{MeshKind::Sphere, {0, 0, 0}, glm::vec3(-0.5f), glm::vec3(0.5f), 200},
                      // Checked stretched to twice its width (1 x 2 x 1), as the capsule shader would.
                      MeshCase{MeshKind::Capsule, {0, 0, 0}, {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}, 220},
                      MeshCase{MeshKind::Ramp, {0, -0.2f, 0.2f}, glm::vec3(-0.5f), glm::vec3(0.5f), 24},
                      MeshCase{MeshKind::Plane, {0, 0, 0}, {-0.5f, 0.0f, -0.5f}, {0.5f, 0.0f, 0.5f}, 4}));

TEST(RampMeshTest, TopSlopesUpFromTheFrontEdgeToTheBack) {
    const MeshData mesh = BuildMesh(MeshKind::Ramp);
    for (const MeshVertex& v : mesh.vertices) {
        const glm::vec3 p = v.position;
        // The three planes that bound the wedge besides its sides. A box corner such as (0.5, 0.5,
        // -0.5) lies on none of them, so a ramp that climbs the other way fails.
        const bool onBottom = std::abs(p.y + 0.5f) < 1e-5f;
        const bool onBack = std::abs(p.z - 0.5f) < 1e-5f;
        const bool onSlope = std::abs(p.y - p.z) < 1e-5f;
        EXPECT_TRUE(onBottom || onBack || onSlope) << p.x << " " << p.y << " " << p.z;
    }
}

TEST(RoundMeshTest, SurfacePointsLieOnTheRoundShape) {
    for (const MeshVertex& v : BuildMesh(MeshKind::Sphere).vertices)
        EXPECT_NEAR(glm::length(v.position), 0.5f, 1e-5f);
    const MeshData capsule = BuildMesh(MeshKind::Capsule);
    // The split must lie strictly inside the list, or one of the halves checked below would be
    // empty and pass unnoticed.
    ASSERT_GT(capsule.capsuleSplit, 0);
    ASSERT_LT(capsule.capsuleSplit, capsule.vertices.size());
    for (size_t i = 0; i < capsule.vertices.size(); ++i) {
        const MeshVertex& v = capsule.vertices[i];
        EXPECT_NEAR(glm::length(v.position), 0.5f, 1e-5f) << "at unit size the capsule is a sphere";
        EXPECT_NEAR(glm::dot(glm::normalize(v.position), v.normal), 1.0f, 1e-4f);
        // The upper half holds the vertices above the equator, the lower half those below it.
        if (i < capsule.capsuleSplit) {
            // The tolerance lets vertices on the equator itself belong to either half.
            EXPECT_GE(v.position.y, -1e-5f);
        } else {
            EXPECT_LE(v.position.y, 1e-5f);
        }
    }
}

}  // namespace
}  // namespace hh
