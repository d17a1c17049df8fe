// The browser's save, set up before the game starts: the save folder /save/tallgrass lives on
// Emscripten's IndexedDB file system. The page loads what IndexedDB holds before main runs; after
// every commit of the store (engine/store/IndexedDbSync.cpp) it copies the folder back, one copy
// at a time, and a commit counts as durable once a copy begun after it has finished. One tab at a
// time holds the save's Web Lock; the game in any other tab is refused by the store.
Module.arguments = ["--data-dir", "/save/tallgrass"];
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  const save = {
    // A second tab of the same origin holds the save.
    heldElsewhere: false,
    // Commits made, and the last of them IndexedDB holds.
    commits: 0,
    durableCommits: 0,
    syncing: false,
    syncAgain: false,
    // What IndexedDB held could not be read: writing the page's fresh save over it would lose
    // the only copy, so nothing is written back.
    unreadable: false,
    committed: function () {
      save.commits += 1;
      if (!save.unreadable) {
        save.sync();
      }
    },
    sync: function () {
      if (save.syncing) {
        save.syncAgain = true;
        return;
      }
      const upTo = save.commits;
      save.syncing = true;
      FS.syncfs(false, function (error) {
        save.syncing = false;
        if (error) {
          Module.printErr("The save could not be written to the browser's storage (" + error + ")");
        } else {
          save.durableCommits = upTo;
        }
        if (save.syncAgain) {
          save.syncAgain = false;
          save.sync();
        }
      });
    },
  };
  Module.tallgrassSave = save;
  FS.mkdir("/save");
  FS.mount(IDBFS, {}, "/save");
  addRunDependency("tallgrass-save");
  // Held until the page closes: the lock's callback never settles its promise.
  const lockTaken = navigator.locks
    ? new Promise(function (resolve) {
        navigator.locks.request("tallgrass-save", { ifAvailable: true }, function (lock) {
          resolve(lock !== null);
          return lock ? new Promise(function () {}) : undefined;
        });
      })
    : Promise.resolve(true);
  lockTaken.then(function (taken) {
    save.heldElsewhere = !taken;
    if (!taken) {
      removeRunDependency("tallgrass-save");
      return;
    }
    FS.syncfs(true, function (error) {
      if (error) {
        save.unreadable = true;
        Module.printErr(
          "The save could not be read from the browser's storage (" + error + "); this visit's " +
            "progress will not be kept"
        );
      }
      removeRunDependency("tallgrass-save");
    });
  });
});
