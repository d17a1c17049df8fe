/*
 * Checks that a key-value store returns exactly what was put into it, both in memory and after a
 * save and reopen, and that unsaved changes never reach the file. The tests open stores on one
 * scratch folder, change them, then save or drop them, and open the folder again to see what was
 * committed. Contents are compared as rendered text, so the order of entries and the bits of
 * floats count too. A shared log capture shows whether the store reported anything. The last group
 * checks how the default folder follows from environment variables.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "ResultText.h"
#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"
#include "tests/engine/store/StoreTestSupport.h"
#include "tests/engine/store/TestStoreOptions.h"

namespace engine {
namespace {

using Value = KeyValueStore::Value;

// One line per entry, floats as their bit pattern, so comparisons are bit-exact and a failure
// shows what differs.
std::string Render(const std::vector<KeyValueStore::Entry>& entries) {
  std::ostringstream out;
  for (const auto& entry : entries) {
    out << '[';
    for (char c : entry.key) {
      // A NUL in a key is spelled out, as it would be invisible in a failure message.
      if (c == '\0') {
        out << "\\0";
      } else {
        out << c;
      }
    }
    out << "] = ";
    if (const auto* number = std::get_if<std::int32_t>(&entry.value)) {
      out << "int " << *number;
    } else if (const auto* real = std::get_if<float>(&entry.value)) {
      char bits[16];
      // Comparing bits tells -0.0 (80000000) from 0.0 (00000000), which are equal as floats, and
      // lets a NaN match itself, which it never does as a float.
      std::snprintf(bits, sizeof bits, "%08x", std::bit_cast<std::uint32_t>(*real));
      out << "float 0x" << bits;
    } else {
      const auto& text = std::get<std::string>(entry.value);
      out << "text(" << text.size() << ") ";
      // Long texts are cut to 40 characters to keep failures readable; the size and the checksum
      // stand for the rest.
      out << (text.size() > 40 ? text.substr(0, 40) + "..." : text);
      std::size_t sum = 0;
      for (char c : text) {
        // Order matters to this sum: "ab" gives 97 * 31 + 98 = 3105, while "ba" gives 3135. The
        // cast makes bytes from 0x80 up count as 128 to 255 even where char is signed, and
        // overflow simply wraps.
        sum = sum * 31 + static_cast<unsigned char>(c);
      }
      out << " #" << sum;
    }
    out << '\n';
  }
  return out.str();
}

class StoreTest : public testing::Test {
 protected:
  // Opens the same folder on each call, so a store opened after an earlier one was closed shows
  // what that one committed.
  std::unique_ptr<KeyValueStore> OpenStore() {
    Result<std::unique_ptr<KeyValueStore>> opened =
        KeyValueStore::Open(folder.Path(), test::TestStoreOptions(), log);
    EXPECT_TRUE(opened) << test::ErrorOf(opened);
    return std::move(*opened);
  }

  // Reads through a newly opened store, so changes held only in another store's memory cannot show
  // up. The callers close their own store first, and the temporary one is gone when the statement
  // ends.
  std::string StateOnDisk() { return Render(OpenStore()->Entries()); }

  test::ScratchFolder folder;
  Log log;
  // Attached to log, so it must be declared after it.
  LogCapture capture{log};
};

// Builds a float from its exact bits, which is how the cases below get NaNs with a chosen sign and
// payload.
float FloatFromBits(std::uint32_t bits) { return std::bit_cast<float>(bits); }

TEST_F(StoreTest, EveryValueSurvivesAReopenExactly) {
  // Strings holding a NUL are built with an explicit length; without it "a\0b" would end after the
  // a. The list is not in key order, so it is sorted before the comparison.
  const std::vector<KeyValueStore::Entry> values = {
      {"int.min", std::numeric_limits<std::int32_t>::min()},
      {"int.max", std::numeric_limits<std::int32_t>::max()},
      {"int.minusOne", -1},
      {"float.tenth", 0.1f},
      {"float.negativeZero", -0.0f},
      {"float.smallestDenormal", std::numeric_limits<float>::denorm_min()},
      {"float.max", std::numeric_limits<float>::max()},
      {"float.infinity", std::numeric_limits<float>::infinity()},
      {"float.minusInfinity", -std::numeric_limits<float>::infinity()},
      {"float.nanWithPayload", FloatFromBits(0x7fc12345u)},
      {"float.negativeNan", FloatFromBits(0xffc00001u)},
      {"text.empty", std::string()},
      {"text.utf8", std::string("Gr\xc3\xb6\xc3\x9f"
                                "e \xe2\x9c\x93")},
      {"text.embeddedNul", std::string("a\0b", 3)},
      {"text.long", std::string(100000, 'x')},
      // Keys are case-sensitive and may hold any bytes.
      {"score", 1},
      {"Score", 2},
      {"SCORE", 3},
      {"", 4},
      {std::string("nul\0key", 7), 5},
      {"key with spaces", 6},
  };
  {
    auto store = OpenStore();
    for (const auto& entry : values) {
      // Picks the setter that matches the type held by the entry, so each value is stored as its
      // own type.
      std::visit(
          [&](const auto& value) {
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<T, std::int32_t>) {
              store->SetInt(entry.key, value);
            } else if constexpr (std::is_same_v<T, float>) {
              store->SetFloat(entry.key, value);
            } else {
              store->SetString(entry.key, value);
            }
          },
          entry.value);
    }
    // The store is closed at the end of this block, so the one opened below has to read everything
    // from disk.
    ASSERT_TRUE(store->Save());
  }
  std::vector<KeyValueStore::Entry> sorted = values;
  // Entries are expected in ascending key order by byte: the empty key comes first, and capitals
  // sort before small letters, so SCORE, Score, score.
  std::sort(sorted.begin(), sorted.end(),
            [](const auto& a, const auto& b) { return a.key < b.key; });
  auto store = OpenStore();
  EXPECT_EQ(Render(store->Entries()), Render(sorted));
  EXPECT_EQ(store->GetInt("Score"), 2);
  // Three other spellings of this key exist, so a lookup that ignored case would find one.
  EXPECT_FALSE(store->HasKey("sCORE"));
  // Saving, closing and reopening without pending changes must not log anything.
  EXPECT_TRUE(capture.Lines().empty());
}

// What each getter returns for a key holding `value`; only the getter of the stored type sees it.
struct TypedReadCase {
  const char* name;
  Value value;
};

void PrintTo(const TypedReadCase& c, std::ostream* out) { *out << c.name; }

// Adds the parameter to the plain store fixture, which the unparameterized tests use as well.
class StoreTypedReadTest : public StoreTest, public testing::WithParamInterface<TypedReadCase> {};

TEST_P(StoreTypedReadTest, OnlyTheStoredTypeIsRead) {
  auto store = OpenStore();
  const Value& value = GetParam().value;
  // The key first holds a value of every other type, so replacing across types is covered too.
  store->SetInt("k", 99);
  store->SetFloat("k", 9.5f);
  store->SetString("k", "previous");
  std::visit(
      [&](const auto& v) {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, std::int32_t>) {
          store->SetInt("k", v);
        } else if constexpr (std::is_same_v<T, float>) {
          store->SetFloat("k", v);
        } else {
          store->SetString("k", v);
        }
      },
      value);

  // The first round reads the store just written to. It ends with a save and reopen, so the second
  // round runs the same checks on what came back from disk.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round == 0 ? "in memory" : "after save and reopen");
    EXPECT_TRUE(store->HasKey("k"));
    // The key held three other values before this one; a single entry shows that each was replaced
    // and not kept beside the new one.
    EXPECT_EQ(store->Entries().size(), 1u);
    const auto* number = std::get_if<std::int32_t>(&value);
    const auto* real = std::get_if<float>(&value);
    const auto* text = std::get_if<std::string>(&value);
    // The fallbacks differ from every value stored here, so a fallback cannot pass for a real
    // read. With 0.5f stored, GetInt has to return -7 rather than a converted 0.
    EXPECT_EQ(store->GetInt("k", -7), number != nullptr ? *number : -7);
    EXPECT_EQ(store->GetFloat("k", -7.5f), real != nullptr ? *real : -7.5f);
    EXPECT_EQ(store->GetString("k", "fallback"), text != nullptr ? *text : "fallback");
    ASSERT_TRUE(store->Save());
    // Closes the old store before the next is opened. The assignment alone would open the new one
    // while the old one still had the folder open.
    store.reset();
    store = OpenStore();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Types, StoreTypedReadTest,
    testing::Values(TypedReadCase{"Int", std::int32_t{42}}, TypedReadCase{"Float", 0.5f},
                    TypedReadCase{"Text", std::string("hello")},
                    // Values that equal another type's default must not leak across either.
                    TypedReadCase{"ZeroInt", std::int32_t{0}}, TypedReadCase{"ZeroFloat", 0.0f},
                    TypedReadCase{"EmptyText", std::string()}),
    [](const testing::TestParamInfo<TypedReadCase>& info) { return info.param.name; });

TEST_F(StoreTest, AbsentKeysReadAsTheCallersDefault) {
  auto store = OpenStore();
  EXPECT_FALSE(store->HasKey("level"));
  EXPECT_EQ(store->GetInt("level"), 0);
  EXPECT_EQ(store->GetFloat("level"), 0.0f);
  EXPECT_EQ(store->GetString("level"), "");
  EXPECT_EQ(store->GetInt("level", 1), 1);
  EXPECT_EQ(store->GetFloat("level", 2.5f), 2.5f);
  EXPECT_EQ(store->GetString("level", "none"), "none");
  // Reading with a default must not store that default.
  EXPECT_TRUE(store->Entries().empty());
}

// Changes on top of a committed store; they reach the file only through Save.
struct ChangeCase {
  const char* name;
  std::function<void(KeyValueStore&)> change;
  // The full contents after the change, listed in key order because the comparison is on rendered
  // text.
  std::vector<KeyValueStore::Entry> expected;
};

void PrintTo(const ChangeCase& c, std::ostream* out) { *out << c.name; }

class StoreChangeTest : public StoreTest, public testing::WithParamInterface<ChangeCase> {
 protected:
  // Must list the same values as CommitBase writes, since it is what the file should still hold
  // after a dropped change.
  static std::vector<KeyValueStore::Entry> Committed() {
    return {{"a", std::int32_t{1}}, {"b", 2.0f}, {"c", std::string("three")}};
  }

  void CommitBase() {
    auto store = OpenStore();
    store->SetInt("a", 1);
    store->SetFloat("b", 2.0f);
    store->SetString("c", "three");
    ASSERT_TRUE(store->Save());
  }
};

TEST_P(StoreChangeTest, ChangesReachTheFileOnlyThroughSave) {
  CommitBase();
  const ChangeCase& param = GetParam();
  {
    // The change is applied twice, each time to a store freshly opened on the committed base:
    // first to be dropped, then to be saved.
    auto store = OpenStore();
    param.change(*store);
    EXPECT_EQ(Render(store->Entries()), Render(param.expected)) << "in memory";
    // Dropped without Save: the file keeps the committed state and the loss is reported.
  }
  // Exactly one line: dropping the changed store reports the loss once, and nothing else here
  // logs.
  EXPECT_EQ(capture.Lines().size(), 1u);
  EXPECT_TRUE(capture.Contains("unsaved changes"));
  EXPECT_EQ(StateOnDisk(), Render(Committed()));

  {
    auto store = OpenStore();
    param.change(*store);
    ASSERT_TRUE(store->Save());
    // A successful save leaves nothing pending, so closing this store loses nothing.
    EXPECT_FALSE(store->HasPendingChanges());
  }
  EXPECT_EQ(StateOnDisk(), Render(param.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Changes, StoreChangeTest,
    testing::Values(
        ChangeCase{"SetNewAndChangeExisting",
                   [](KeyValueStore& s) {
                     s.SetInt("a", 10);
                     s.SetString("d", "new");
                   },
                   {{"a", std::int32_t{10}},
                    {"b", 2.0f},
                    {"c", std::string("three")},
                    {"d", std::string("new")}}},
        ChangeCase{"DeleteOne",
                   [](KeyValueStore& s) { s.DeleteKey("b"); },
                   {{"a", std::int32_t{1}}, {"c", std::string("three")}}},
        ChangeCase{"ReplaceWithAnotherType",
                   [](KeyValueStore& s) { s.SetString("a", "one"); },
                   {{"a", std::string("one")}, {"b", 2.0f}, {"c", std::string("three")}}},
        ChangeCase{"DeleteThenSetAgain",
                   [](KeyValueStore& s) {
                     // The set after the delete wins, and the key comes back with a new type.
                     s.DeleteKey("a");
                     s.SetFloat("a", 1.5f);
                   },
                   {{"a", 1.5f}, {"b", 2.0f}, {"c", std::string("three")}}},
        ChangeCase{"DeleteAllThenSet",
                   [](KeyValueStore& s) {
                     s.SetInt("x", 7);
                     // Removes both the committed keys and x, which was never saved; only e, set
                     // afterwards, remains.
                     s.DeleteAll();
                     s.SetInt("e", 5);
                   },
                   {{"e", std::int32_t{5}}}},
        ChangeCase{"SetThenDeleteAll",
                   [](KeyValueStore& s) {
                     s.SetInt("z", 1);
                     s.DeleteAll();
                   },
                   {}},
        ChangeCase{"SetThenDeleteBack",
                   [](KeyValueStore& s) {
                     // Key a returns to its committed value and z goes away again, so b is the
                     // only real difference left. It becomes -0.0, which the rendering by bits
                     // keeps apart from 0.0.
                     s.SetInt("a", 1000);
                     s.SetInt("z", 1);
                     s.DeleteKey("z");
                     s.SetInt("a", 1);
                     s.SetFloat("b", -0.0f);
                   },
                   {{"a", std::int32_t{1}}, {"b", -0.0f}, {"c", std::string("three")}}}),
    [](const testing::TestParamInfo<ChangeCase>& info) { return info.param.name; });

TEST_F(StoreTest, OpenFailsCleanlyWhenTheFolderIsAFile) {
  std::filesystem::path notAFolder = folder.Path() / "occupied";
  test::WriteBytes(notAFolder, "a plain file");
  Result<std::unique_ptr<KeyValueStore>> opened =
      KeyValueStore::Open(notAFolder, test::TestStoreOptions(), log);
  ASSERT_FALSE(opened);
  // The message has to name the path, so that a user can tell which folder could not be used.
  EXPECT_NE(opened.Error().find(notAFolder.string()), std::string::npos) << opened.Error();
  // The failed open must leave the existing file as it was.
  EXPECT_EQ(test::ReadBytes(notAFolder), "a plain file");
}

// DefaultFolder under a given environment; null means unset.
struct FolderCase {
  const char* name;
  const char* dataHome;
  const char* home;
  const char* expected;
};

void PrintTo(const FolderCase& c, std::ostream* out) { *out << c.name; }

class DefaultFolderTest : public testing::TestWithParam<FolderCase> {
 protected:
  // Saves both variables before a test changes them. The environment belongs to the whole process,
  // so a value left behind would affect later tests.
  void SetUp() override {
    Remember("XDG_DATA_HOME", savedDataHome_);
    Remember("HOME", savedHome_);
  }
  void TearDown() override {
    Restore("XDG_DATA_HOME", savedDataHome_);
    Restore("HOME", savedHome_);
  }

  // Null removes the variable and "" sets it to empty; the cases need the two kept apart.
  static void Set(const char* name, const char* value) {
    if (value != nullptr) {
      ::setenv(name, value, 1);
    } else {
      ::unsetenv(name);
    }
  }

 private:
  static void Remember(const char* name, std::optional<std::string>& saved) {
    const char* value = std::getenv(name);
    // Keeps a copy, as changing the variable may invalidate the pointer from getenv.
    saved = value != nullptr ? std::optional<std::string>(value) : std::nullopt;
  }
  static void Restore(const char* name, const std::optional<std::string>& saved) {
    Set(name, saved ? saved->c_str() : nullptr);
  }

  std::optional<std::string> savedDataHome_;
  std::optional<std::string> savedHome_;
};

TEST_P(DefaultFolderTest, FollowsTheDataHomeRules) {
  Set("XDG_DATA_HOME", GetParam().dataHome);
  Set("HOME", GetParam().home);
  EXPECT_EQ(KeyValueStore::DefaultFolder("testgame"), std::filesystem::path(GetParam().expected));
}

// A data home that is unset, empty or relative falls back to .local/share under the home folder;
// only the absolute path is used as given.
INSTANTIATE_TEST_SUITE_P(
    Environments, DefaultFolderTest,
    testing::Values(FolderCase{"DataHomeWins", "/data/me", "/home/me", "/data/me/testgame"},
                    FolderCase{"NoDataHome", nullptr, "/home/me", "/home/me/.local/share/testgame"},
                    FolderCase{"EmptyDataHome", "", "/home/me", "/home/me/.local/share/testgame"},
                    FolderCase{"RelativeDataHomeIgnored", "data", "/home/me",
                               "/home/me/.local/share/testgame"}),
    [](const testing::TestParamInfo<FolderCase>& info) { return info.param.name; });

}  // namespace
}  // namespace engine
