#pragma once
/// Storage for components: size-classed pools, so the components that the frame loop walks
/// sit close together in memory instead of scattered between objects, names and lists.

#include <cstddef>

namespace engine::detail {

/// Memory for one component of `size` bytes (thread-safe).
void* AllocateComponent(std::size_t size);
/// Returns memory from AllocateComponent.
void FreeComponent(void* memory, std::size_t size) noexcept;

}  // namespace engine::detail
