#include "engine/render/GpuMeshes.h"

#include <algorithm>
#include <cstddef>

#include <epoxy/gl.h>

#include "engine/core/Assert.h"
#include "engine/render/InstancedBatch.h"

namespace engine {
namespace {

// Needs the target vertex array bound, since the index buffer binding and the attribute pointers
// are recorded in it. Locations 0 to 3 are used here; the instances take 4 to 7.
void BindVertexLayout(unsigned vertexBuffer, unsigned indexBuffer) {
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
  const auto stride = static_cast<GLsizei>(sizeof(Vertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(Vertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(Vertex, colour)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(Vertex, node)));
}

}  // namespace

GpuMeshes::~GpuMeshes() {
  for (auto& [batch, slots] : batches_) {
    for (BatchEntry& entry : slots) {
      glDeleteBuffers(1, &entry.instanceBuffer);
      Free(entry.gpu, false);
    }
  }
  for (auto& [mesh, entry] : meshes_) {
    Free(entry.gpu, true);
  }
}

void GpuMeshes::Free(GpuMesh& gpu, bool ownsBuffers) {
  glDeleteVertexArrays(1, &gpu.vertexArray);
  if (ownsBuffers) {
    glDeleteBuffers(1, &gpu.vertexBuffer);
    glDeleteBuffers(1, &gpu.indexBuffer);
  }
  // Zeroed names mark the entry as not uploaded, which both Of methods test for.
  gpu = {};
}

const GpuMesh& GpuMeshes::Of(const Mesh& mesh) {
  TG_ASSERT(mesh != nullptr, "drawing needs a mesh");
  MeshEntry& entry = meshes_[mesh.get()];
  // A dead mesh's address may come back with a new mesh: its weak handle then no longer matches.
  if (entry.gpu.vertexArray != 0 && entry.mesh.lock() == mesh) {
    return entry.gpu;
  }
  // Names still held here belong to an earlier mesh at this address, so they are freed before
  // being overwritten.
  if (entry.gpu.vertexArray != 0) {
    Free(entry.gpu, true);
  }
  entry.mesh = mesh;
  GpuMesh& gpu = entry.gpu;
  glGenVertexArrays(1, &gpu.vertexArray);
  glGenBuffers(1, &gpu.vertexBuffer);
  glGenBuffers(1, &gpu.indexBuffer);
  glBindVertexArray(gpu.vertexArray);
  glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->vertices.size() * sizeof(Vertex)),
               mesh->vertices.data(), GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(mesh->indices.size() * sizeof(std::uint32_t)),
               mesh->indices.data(), GL_STATIC_DRAW);
  BindVertexLayout(gpu.vertexBuffer, gpu.indexBuffer);
  glBindVertexArray(0);
  gpu.indexCount = static_cast<int>(mesh->indices.size());
  return gpu;
}

const GpuMesh& GpuMeshes::Instanced(const InstancedBatch& batch, int slot, const Mesh& mesh,
                                    std::span<const glm::mat4> placements) {
  TG_ASSERT(slot >= 0 && slot < kInstanceSlots, "no such instance slot");
  const GpuMesh& shared = Of(mesh);
  BatchEntry& entry =
      batches_[&batch][static_cast<std::size_t>(std::clamp(slot, 0, kInstanceSlots - 1))];
  if (entry.gpu.vertexArray == 0) {
    glGenVertexArrays(1, &entry.gpu.vertexArray);
    glGenBuffers(1, &entry.instanceBuffer);
  }
  glBindVertexArray(entry.gpu.vertexArray);
  if (entry.mesh.lock() != mesh || entry.gpu.vertexBuffer != shared.vertexBuffer) {
    entry.mesh = mesh;
    entry.gpu.vertexBuffer = shared.vertexBuffer;
    entry.gpu.indexBuffer = shared.indexBuffer;
    entry.gpu.indexCount = shared.indexCount;
    BindVertexLayout(shared.vertexBuffer, shared.indexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, entry.instanceBuffer);
    for (unsigned column = 0; column < 4; ++column) {
      const unsigned location = 4 + column;
      glEnableVertexAttribArray(location);
      glVertexAttribPointer(location, 4, GL_FLOAT, GL_FALSE, sizeof(glm::mat4),
                            reinterpret_cast<void*>(sizeof(glm::vec4) * column));
      glVertexAttribDivisor(location, 1);
    }
  }
  // A new store each time: the driver need not wait for the pass that drew the last one.
  glBindBuffer(GL_ARRAY_BUFFER, entry.instanceBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(placements.size_bytes()), placements.data(),
               GL_STREAM_DRAW);
  return entry.gpu;
}

void GpuMeshes::Forget(const InstancedBatch& batch) {
  const auto found = batches_.find(&batch);
  if (found == batches_.end()) {
    return;
  }
  for (BatchEntry& entry : found->second) {
    glDeleteBuffers(1, &entry.instanceBuffer);
    Free(entry.gpu, false);
  }
  batches_.erase(found);
}

// erase returns the next entry, so the loop steps on by itself only when nothing was removed.
void GpuMeshes::Sweep() {
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    if (it->second.mesh.expired()) {
      Free(it->second.gpu, true);
      it = meshes_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine
