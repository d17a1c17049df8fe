#include "engine/host/LostDisplay.h"

#include <cstdio>
#include <cstdlib>
#include <ostream>

#include "engine/core/Assert.h"
#include "engine/core/Engine.h"
#include "engine/store/StoreModule.h"

// Last: Xlib defines Bool, None and Status as macros.
#include <X11/Xlib.h>

namespace engine {
namespace {

LostDisplayCommit* active = nullptr;
XIOErrorHandler previous = nullptr;

int OnIoError(Display* /*display*/) {
  if (active != nullptr) {
    active->DisplayLost();
  }
  // Not ours any more: Xlib exits as it always did once a handler returns.
  return previous != nullptr ? previous(nullptr) : 0;
}

}  // namespace

LostDisplayCommit::LostDisplayCommit(Engine& engine, std::ostream& err, std::string programName)
    : engine_(engine), err_(err), programName_(std::move(programName)) {
  TG_ASSERT(active == nullptr, "one LostDisplayCommit at a time");
  active = this;
  installed_ = true;
  previous = XSetIOErrorHandler(OnIoError);
}

LostDisplayCommit::~LostDisplayCommit() { Release(); }

void LostDisplayCommit::OnQuit() { Release(); }

void LostDisplayCommit::Release() {
  if (!installed_) {
    return;
  }
  installed_ = false;
  active = nullptr;
  XSetIOErrorHandler(previous);
}

void LostDisplayCommit::DisplayLost() {
  // Nothing here may touch the display: the connection is gone, and any X call would come
  // back into this handler.
  Release();
  engine_.GetLog().Error("The display went away; saving and stopping");
  bool saved = false;
  if (StoreModule* store = engine_.Find<StoreModule>()) {
    saved = store->Store().Save().Ok();
  }
  err_ << programName_ << ": the connection to the display was lost"
       << (saved ? "; progress was saved" : "; progress could not be saved (see the log)")
       << std::endl;
  std::fflush(nullptr);
  // Not exit(): the engine's and SDL's teardown would talk to the display again.
  std::_Exit(kLostDisplayStatus);
}

}  // namespace engine
