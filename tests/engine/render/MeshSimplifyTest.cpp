// Far copies' meshes: fewer triangles, the same place and colours, facing the same way.

#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/MeshSimplify.h"

namespace engine::test {
namespace {

// A finely cut ball (smooth corners) with a box of another colour beside it (flat faces).
MeshData TwoColouredParts() {
  MeshData mesh = MakeSphere(1.0f, 24, 32, {0.2f, 0.6f, 0.2f});
  mesh.Append(MakeBox({1, 1, 1}, {0.5f, 0.3f, 0.1f}),
              glm::translate(glm::mat4(1.0f), glm::vec3(3, 0, 0)));
  return mesh;
}

TEST(SimplifiedMesh, KeepsAboutTheShareAskedTheBoxAndTheColoursOfEachPart) {
  const MeshData mesh = TwoColouredParts();
  const Mesh far = SimplifiedMesh(mesh, 0.3f);
  ASSERT_NE(far, nullptr);
  EXPECT_LT(far->TriangleCount(), mesh.TriangleCount() / 2);
  EXPECT_GT(far->TriangleCount(), mesh.TriangleCount() / 10);
  for (int axis = 0; axis < 3; ++axis) {
    EXPECT_NEAR(far->boundsMin[axis], mesh.boundsMin[axis], 0.15f);
    EXPECT_NEAR(far->boundsMax[axis], mesh.boundsMax[axis], 0.15f);
  }
  bool green = false;
  bool brown = false;
  for (const Vertex& vertex : far->vertices) {
    green = green || vertex.colour == glm::vec3(0.2f, 0.6f, 0.2f);
    brown = brown || vertex.colour == glm::vec3(0.5f, 0.3f, 0.1f);
  }
  EXPECT_TRUE(green && brown) << "each part keeps its colour";
}

TEST(SimplifiedMesh, FacesOutwardsWithUnitNormals) {
  const MeshData mesh = MakeSphere(1.0f, 24, 32, glm::vec3(1));
  const Mesh far = SimplifiedMesh(mesh, 0.3f);
  ASSERT_NE(far, nullptr);
  for (std::size_t t = 0; t < far->indices.size(); t += 3) {
    const Vertex& a = far->vertices[far->indices[t]];
    const Vertex& b = far->vertices[far->indices[t + 1]];
    const Vertex& c = far->vertices[far->indices[t + 2]];
    EXPECT_NEAR(glm::length(a.normal), 1.0f, 1e-4f);
    EXPECT_GT(glm::dot(a.normal, (a.position + b.position + c.position) / 3.0f), 0.0f)
        << "triangle " << t / 3 << " faces out";
  }
}

TEST(SimplifiedMesh, GivesNothingWhereThereIsNothingToSave) {
  EXPECT_EQ(SimplifiedMesh(MeshData{}, 0.3f), nullptr);
  EXPECT_EQ(SimplifiedMesh(MakeSphere(1.0f, 24, 32, glm::vec3(1)), 1.0f), nullptr);
}

}  // namespace
}  // namespace engine::test
