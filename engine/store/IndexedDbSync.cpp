#include "engine/store/IndexedDbSync.h"

#include <emscripten.h>

namespace engine {
namespace {

// clang-format off
EM_JS(void, RequestSaveSync, (), {
  if (Module.tallgrassSave) {
    Module.tallgrassSave.committed();
  }
});
// clang-format on

}  // namespace

void SyncSaveToIndexedDb() { RequestSaveSync(); }

}  // namespace engine
