// Key edges per frame and key names.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <string>

#include "engine/core/Engine.h"
#include "engine/services/Keyboard.h"

namespace engine {
namespace {

// Holds the three answers for one key and compares them as one value, so a failed expectation
// prints held, down and up side by side.
struct KeyState {
  bool held;
  bool down;
  bool up;
  friend bool operator==(const KeyState&, const KeyState&) = default;
};

std::ostream& operator<<(std::ostream& out, const KeyState& s) {
  return out << "{held " << s.held << ", down " << s.down << ", up " << s.up << "}";
}

class KeyboardTest : public testing::Test {
 protected:
  // Advances one frame before it samples, so each call uses up a frame: an edge seen by one call
  // is gone by the next. To look at a second key in the same frame, ask the keyboard directly
  // instead of calling this again.
  KeyState StateAfterFrame(Key key) {
    engine_.Step(1.0 / 60.0);
    return {keyboard_.GetKey(key), keyboard_.GetKeyDown(key), keyboard_.GetKeyUp(key)};
  }

  Engine engine_;
  // The engine owns the module and this is only a reference into it. engine_ must stay declared
  // above, because this initializer already uses it.
  Keyboard& keyboard_ = engine_.AddModule(std::make_unique<Keyboard>());
};

TEST_F(KeyboardTest, DownAndUpLastOneFrameEach) {
  keyboard_.Press(Key::O);
  EXPECT_FALSE(keyboard_.GetKey(Key::O)) << "a press waits for the next frame";
  EXPECT_EQ(StateAfterFrame(Key::O), (KeyState{true, true, false}));
  EXPECT_EQ(StateAfterFrame(Key::O), (KeyState{true, false, false}));
  keyboard_.Release(Key::O);
  EXPECT_EQ(StateAfterFrame(Key::O), (KeyState{false, false, true}));
  EXPECT_EQ(StateAfterFrame(Key::O), (KeyState{false, false, false}));
}

TEST_F(KeyboardTest, TapBetweenFramesIsStillSeen) {
  keyboard_.Press(Key::Escape);
  keyboard_.Release(Key::Escape);
  // Both events fall between two frames, so the key ends up not held, yet both edges are set. Code
  // that polled only the held state would miss the tap.
  EXPECT_EQ(StateAfterFrame(Key::Escape), (KeyState{false, true, true}));
  EXPECT_EQ(StateAfterFrame(Key::Escape), (KeyState{false, false, false}));
}

TEST_F(KeyboardTest, RepeatsWhileHeldAndStrayReleasesMakeNoEdges) {
  keyboard_.Press(Key::Space);
  // This frame uses up the down edge of the real press, so the check below sees only what the
  // repeat does.
  StateAfterFrame(Key::Space);
  keyboard_.Press(Key::Space);  // the system's key repeat
  EXPECT_EQ(StateAfterFrame(Key::Space), (KeyState{true, false, false}));
  // Return was never pressed, so its release changes no state and must not produce an up edge.
  keyboard_.Release(Key::Return);
  EXPECT_EQ(StateAfterFrame(Key::Return), (KeyState{false, false, false}));
}

TEST_F(KeyboardTest, KeysAreIndependent) {
  keyboard_.Press(Key::A);
  keyboard_.Press(Key::F12);
  StateAfterFrame(Key::A);
  keyboard_.Release(Key::A);
  // The frame stepped here also applies the release of A. F12 went down one frame earlier, so it
  // is held without a down edge.
  EXPECT_EQ(StateAfterFrame(Key::F12), (KeyState{true, false, false}));
  EXPECT_FALSE(keyboard_.GetKey(Key::A));
  EXPECT_FALSE(keyboard_.GetKey(Key::B));
}

struct NameCase {
  std::string name;
  std::optional<Key> key;
};

// The quotes keep the empty name and the one with a leading space readable in test output.
void PrintTo(const NameCase& c, std::ostream* out) { *out << '"' << c.name << '"'; }

class KeyNameTest : public testing::TestWithParam<NameCase> {};

TEST_P(KeyNameTest, ParsesInAnyCase) { EXPECT_EQ(KeyFromName(GetParam().name), GetParam().key); }

// The rows with nullopt show how strict the match is apart from case: no abbreviations (Esc), no
// trimming of spaces, no extra letters (OO) and no function key past F12.
INSTANTIATE_TEST_SUITE_P(
    Names, KeyNameTest,
    testing::Values(NameCase{"O", Key::O}, NameCase{"o", Key::O}, NameCase{"Z", Key::Z},
                    NameCase{"0", Key::Digit0}, NameCase{"9", Key::Digit9},
                    NameCase{"Escape", Key::Escape}, NameCase{"ESCAPE", Key::Escape},
                    NameCase{"Space", Key::Space}, NameCase{"Return", Key::Return},
                    NameCase{"Tab", Key::Tab}, NameCase{"UpArrow", Key::UpArrow},
                    NameCase{"rightarrow", Key::RightArrow}, NameCase{"LeftShift", Key::LeftShift},
                    NameCase{"F1", Key::F1}, NameCase{"f10", Key::F10}, NameCase{"F12", Key::F12},
                    NameCase{"", std::nullopt}, NameCase{"F13", std::nullopt},
                    NameCase{"Esc", std::nullopt}, NameCase{"OO", std::nullopt},
                    NameCase{" O", std::nullopt}));

TEST(KeyNamesTest, EveryKeyHasItsOwnNameThatReadsBack) {
  std::set<std::string> names;
  for (std::size_t i = 0; i < kKeyCount; ++i) {
    // The cast relies on the key values running from 0 to kKeyCount - 1 without gaps.
    const Key key = static_cast<Key>(i);
    const std::string name(KeyName(key));
    EXPECT_EQ(KeyFromName(name), key) << name;
    // The insert reports false in second when the name is already in the set, which is how two
    // keys sharing a name are caught.
    EXPECT_TRUE(names.insert(name).second) << "duplicate name " << name;
  }
  EXPECT_EQ(KeyName(Key::Digit7), "7");
  EXPECT_EQ(KeyName(Key::Backspace), "Backspace");
}

}  // namespace
}  // namespace engine
