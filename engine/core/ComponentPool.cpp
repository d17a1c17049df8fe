#include "engine/core/ComponentPool.h"

#include <array>
#include <mutex>
#include <new>
#include <vector>

namespace engine::detail {
namespace {

constexpr std::size_t kGranule = 16;
constexpr std::size_t kLargest = 1024;  // larger components go to the general heap
constexpr std::size_t kClasses = kLargest / kGranule;
constexpr std::size_t kChunkBytes = std::size_t{64} * 1024;
constexpr std::align_val_t kChunkAlignment{64};

struct FreeBlock {
  FreeBlock* next;
};

// Blocks are carved from chunks in address order, so components created one after another
// (a scene's worth) are neighbours. Chunks are kept for the life of the process: a pool only
// grows to the peak number of live components of each size.
class Pools {
 public:
  void* Allocate(std::size_t size) {
    const std::size_t index = (size + kGranule - 1) / kGranule - 1;
    const std::size_t blockSize = (index + 1) * kGranule;
    std::lock_guard lock(mutex_);
    Class& sizeClass = classes_[index];
    if (sizeClass.free) {
      FreeBlock* block = sizeClass.free;
      sizeClass.free = block->next;
      return block;
    }
    if (sizeClass.cursor + blockSize > sizeClass.end) {
      // Cache-line aligned chunks: a 64-byte component is then exactly one line.
      auto* chunk = static_cast<std::byte*>(::operator new(kChunkBytes, kChunkAlignment));
      chunks_.push_back(chunk);
      sizeClass.cursor = chunk;
      sizeClass.end = sizeClass.cursor + kChunkBytes;
    }
    void* block = sizeClass.cursor;
    sizeClass.cursor += blockSize;
    return block;
  }

  void Free(void* memory, std::size_t size) {
    const std::size_t index = (size + kGranule - 1) / kGranule - 1;
    std::lock_guard lock(mutex_);
    auto* block = static_cast<FreeBlock*>(memory);
    block->next = classes_[index].free;
    classes_[index].free = block;
  }

 private:
  struct Class {
    FreeBlock* free = nullptr;
    std::byte* cursor = nullptr;
    std::byte* end = nullptr;
  };
  std::mutex mutex_;
  std::array<Class, kClasses> classes_{};
  std::vector<std::byte*> chunks_;
};

Pools& ThePools() {
  // Never destroyed: components of engines that outlive static destruction must still free.
  static Pools* pools = new Pools();
  return *pools;
}

}  // namespace

// Under the address sanitizer every component gets heap memory of its own, so a component used
// after it was destroyed is reported instead of hiding in a reused pool block.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif

void* AllocateComponent(std::size_t size) {
  if (!kPooled || size == 0 || size > kLargest) {
    return ::operator new(size);
  }
  return ThePools().Allocate(size);
}

void FreeComponent(void* memory, std::size_t size) noexcept {
  if (!memory) {
    return;
  }
  if (!kPooled || size == 0 || size > kLargest) {
    ::operator delete(memory);
    return;
  }
  ThePools().Free(memory, size);
}

}  // namespace engine::detail
