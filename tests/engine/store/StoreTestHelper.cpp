// A second game process for the store tests. Modes:
//   hold <folder>         opens the store, prints "ready", keeps it open until stdin closes;
//                         prints "error: <text>" and exits 2 when the open fails.
//   commit-loop <folder>  commits generation after generation (every key of one transaction
//                         holds the same generation) and prints each generation once its
//                         Save has returned, until it is killed.

#include <unistd.h>

#include <cstdio>
#include <string>

#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"
#include "tests/engine/store/CommitLoop.h"
#include "tests/engine/store/TestStoreOptions.h"

namespace {

int Hold(engine::KeyValueStore& store) {
  (void)store;
  std::printf("ready\n");
  std::fflush(stdout);
  char byte = 0;
  while (::read(STDIN_FILENO, &byte, 1) > 0) {
  }
  return 0;
}

int CommitLoop(engine::KeyValueStore& store) {
  std::int32_t generation = store.GetInt(engine::test::CommitLoopKey(0));
  while (true) {
    ++generation;
    engine::test::WriteGeneration(store, generation);
    if (!store.Save()) {
      return 3;
    }
    std::printf("%d\n", generation);
    std::fflush(stdout);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s hold|commit-loop <folder>\n", argv[0]);
    return 1;
  }
  std::string mode = argv[1];
  engine::Log log;
  log.AddSink([](const engine::LogLine& line) { std::fprintf(stderr, "%s\n", line.text.c_str()); });
  engine::Result<std::unique_ptr<engine::KeyValueStore>> opened =
      engine::KeyValueStore::Open(argv[2], engine::test::TestStoreOptions(), log);
  if (!opened) {
    std::printf("error: %s\n", opened.Error().c_str());
    std::fflush(stdout);
    return 2;
  }
  if (mode == "hold") {
    return Hold(**opened);
  }
  if (mode == "commit-loop") {
    return CommitLoop(**opened);
  }
  return 1;
}
