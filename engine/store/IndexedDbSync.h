#pragma once
/// The browser's save: the save folder lives on Emscripten's IndexedDB file system, whose writes
/// stay in the page's memory until they are synced to IndexedDB.

namespace engine {

/// Starts copying the page's save folder to IndexedDB after a commit (web/save.js runs the
/// copies one at a time and counts a commit durable once a copy begun after it has finished).
void SyncSaveToIndexedDb();

}  // namespace engine
