// libFuzzer's entry point for the model loader: tinygltf and the game's reader behind it, both
// built with the fuzzer's coverage. Whatever is read is posed too, as the game poses it.

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/render/Model.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const engine::Result<std::shared_ptr<const engine::Model>> model =
      engine::Model::Parse(bytes, "fuzz.glb");
  if (model) {
    const engine::Model& read = **model;
    for (std::size_t i = 0; i < read.Animations().size(); ++i) {
      const float length = read.Animations()[i].length;
      for (const float at : {0.0f, length * 0.5f, length}) {
        (void)read.Pose(static_cast<int>(i), at);
      }
    }
  }
  return 0;
}
