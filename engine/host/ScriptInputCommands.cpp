// The commands that act as the player's fingers and keys: click, drag, key and touch.

#include <string>

#include <glm/common.hpp>

#include "engine/core/Engine.h"
#include "engine/host/ScriptCommands.h"
#include "engine/services/Keyboard.h"
#include "engine/touch/TouchControls.h"
#include "engine/ui/Button.h"
#include "engine/ui/DragHandler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// Scripts touch the screen as a phone player does: with the first finger.
constexpr std::int32_t kScriptPointer = 1;
// Script fingers are numbered as a phone numbers its touches, up to ten at once.
constexpr std::int32_t kMostFingers = 10;
// A drag is a press, this many moves along a straight line, and a release, a frame each.
constexpr int kDragMoves = 4;

std::string PointText(glm::vec2 point) {
  return "(" + FormatFieldValue(point.x) + ", " + FormatFieldValue(point.y) + ")";
}

// Puts into words why a probed click would miss. Click calls it only when the reach is not
// Reaches, so the empty string for that case never becomes a message. An object without a
// RectTransform has no point to print, and words stand in for it.
std::string WhyNoClick(const EventSystem& events, const Button& button, const ClickProbe& probe) {
  const std::string path = Quoted(button.GetObject().Path());
  const auto* rect = button.GetObject().GetComponent<RectTransform>();
  const std::string at = rect ? PointText(rect->Centre()) : "its centre";
  switch (probe.reach) {
    case ClickReach::Reaches:
      return {};
    case ClickReach::Inactive:
      return "the Button on " + path + " is disabled";
    case ClickReach::OffScreen:
      return path + " is centred at " + at + ", off the " +
             FormatFieldValue(events.ScreenSize().x) + "x" +
             FormatFieldValue(events.ScreenSize().y) + " screen";
    case ClickReach::NoTarget:
      return "nothing catches a touch at " + at + ", the centre of " + path +
             " (it needs a RectTransform and a raycast target such as an Image)";
    // Relies on a Covered probe carrying the object in the way; cover is read in this case alone.
    case ClickReach::Covered:
      return path + " is covered at " + at + " by " + Quoted(probe.cover->Path());
    case ClickReach::NotInteractable:
      return "expected " + path + " interactable, found it not interactable";
  }
  return "the click does not reach " + path;
}

// Climbs from the hit object through its parents, so a handler on a container counts for a touch
// on something inside it. A disabled or inactive handler is passed over and the climb goes on; a
// null hit gives false.
bool HandlesDrags(Object* hit) {
  for (Object* at = hit; at; at = at->Parent()) {
    for (const auto& component : at->Components()) {
      if (dynamic_cast<const DragHandler*>(component.get()) && component->IsActiveAndEnabled()) {
        return true;
      }
    }
  }
  return false;
}

}  // namespace

void ScriptCommands::Click(ScriptLine& line) {
  const std::string_view path = Word(line, "PATH");
  NoMore(line);
  auto& events = Module<EventSystem>("EventSystem");
  const Object& object = ObjectAt(path, Scope::Active);
  Button& button = *Must(FindComponentOf<Button>(object, "Button", Scope::Active));
  const ClickProbe probe = events.ProbeClick(button);
  if (probe.reach != ClickReach::Reaches) {
    Fail(WhyNoClick(events, button, probe));
  }
  const glm::vec2 centre = button.GetObject().GetComponent<RectTransform>()->Centre();
  // Press and release come at the same point before a single step, so a click costs one frame,
  // while a drag spends one on each event.
  events.PointerDown(kScriptPointer, centre);
  events.PointerUp(kScriptPointer, centre);
  Step(1);
}

void ScriptCommands::Drag(ScriptLine& line) {
  const std::string_view path = Word(line, "PATH");
  // Braces evaluate left to right, so X is taken from the line before Y; constructor parentheses
  // would not promise that order.
  const glm::vec2 to{FloatArgument(Word(line, "X"), "X"), FloatArgument(Word(line, "Y"), "Y")};
  NoMore(line);
  auto& events = Module<EventSystem>("EventSystem");
  Object& object = ObjectAt(path, Scope::Active);
  const auto* rect = object.GetComponent<RectTransform>();
  if (!rect) {
    Fail(Quoted(object.Path()) + " has no RectTransform to drag by");
  }
  // Read once, before any frame runs, so the path stays straight even when the object follows the
  // pointer.
  const glm::vec2 from = rect->Centre();
  Object* hit = events.HitTest(from);
  if (!hit) {
    Fail("nothing catches a touch at " + PointText(from) + ", the centre of " +
         Quoted(object.Path()));
  }
  if (!hit->IsDescendantOf(object)) {
    Fail(Quoted(object.Path()) + " is covered at " + PointText(from) + " by " +
         Quoted(hit->Path()));
  }
  // Checked before the press, so a drag without a receiver fails without spending a frame.
  if (!HandlesDrags(hit)) {
    Fail("nothing on " + Quoted(hit->Path()) + " or above it handles drags");
  }
  events.PointerDown(kScriptPointer, from);
  Step(1);
  for (int move = 1; move <= kDragMoves; ++move) {
    // From (0, 0) to (100, 40) the moves go to (25, 10), (50, 20), (75, 30) and (100, 40). The
    // cast keeps the division in floating point; whole-number division would leave the pointer at
    // the start until the last move.
    events.PointerMove(kScriptPointer, glm::mix(from, to, static_cast<float>(move) / kDragMoves));
    Step(1);
  }
  events.PointerUp(kScriptPointer, to);
  Step(1);
}

void ScriptCommands::Key(ScriptLine& line) {
  const std::string_view name = Word(line, "KEY");
  NoMore(line);
  auto& keyboard = Module<Keyboard>("Keyboard");
  // Inside this class Key names the command method, so the type needs its namespace.
  const std::optional<engine::Key> key = KeyFromName(name);
  if (!key) {
    Fail("unknown key " + Quoted(name) +
         "; keys are A-Z, 0-9, Space, Return, Tab, Escape, Backspace, UpArrow, DownArrow, "
         "LeftArrow, RightArrow, LeftShift, RightShift, LeftControl, RightControl, F1-F12");
  }
  keyboard.Press(*key);
  // The key stays down for this whole frame; the step after the release lets the game see it come
  // up before the next command.
  Step(1);
  keyboard.Release(*key);
  Step(1);
}

// touch down ID X Y | touch move ID X Y | touch up ID: one finger of the touch screen, fed
// through the same path as the device's, a frame each.
void ScriptCommands::Touch(ScriptLine& line) {
  const std::string_view what = Word(line, "down, move or up");
  const std::int32_t finger = IntArgument(Word(line, "ID"), "ID");
  if (finger < 1 || finger > kMostFingers) {
    Fail("a finger ID is 1 to " + std::to_string(kMostFingers) + ", found " +
         std::to_string(finger));
  }
  auto& touches = Module<touch::TouchControls>("TouchControls");
  if (what == "up") {
    NoMore(line);
    if (!touches.IsDown(finger)) {
      Fail("finger " + std::to_string(finger) + " is not down");
    }
    touches.FingerUp(finger);
    Step(1);
    return;
  }
  if (what != "down" && what != "move") {
    Fail("expected touch down, move or up, found " + Quoted(what));
  }
  const glm::vec2 at{FloatArgument(Word(line, "X"), "X"), FloatArgument(Word(line, "Y"), "Y")};
  NoMore(line);
  if (what == "down") {
    touches.FingerDown(finger, at);
  } else {
    if (!touches.IsDown(finger)) {
      Fail("finger " + std::to_string(finger) + " is not down");
    }
    touches.FingerMove(finger, at);
  }
  Step(1);
}

}  // namespace engine
