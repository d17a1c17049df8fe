/*
 * Reads and changes components through their run-time description instead of their members.
 * Describe registers fields and operations by name; the tests look them up, then read, set or
 * invoke them on an instance. Tunables covers plain values, references and lists, while Herd and
 * Flock cover a description inherited from a base. Text becomes a typed value in ParseFieldValue
 * before a field's set receives it, so text that fails to parse never reaches the component.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"

namespace {

struct Tunables : engine::Behaviour<Tunables> {
  static void Describe(engine::TypeBuilder<Tunables>& type) {
    type.Name("Tunables")
        .Field("count", &Tunables::count)
        .Field("speed", &Tunables::speed)
        .Field("armed", &Tunables::armed)
        .Field("label", &Tunables::label)
        .Field("spawn", &Tunables::spawn)
        .Field("panel", &Tunables::panel)
        .Field("levels", &Tunables::levels)
        .Operation("Reset", &Tunables::Reset)
        .Operation("Add", &Tunables::Add);
  }
  // The initial values here are the "before" texts the first test expects, so the two must change
  // together.
  std::int32_t count = 3;
  float speed = 1.5f;
  bool armed = false;
  std::string label = "Ready!";
  glm::vec3 spawn{1, 2, 3};
  engine::Ref<engine::Object> panel;
  std::vector<engine::Ref<engine::Object>> levels;
  void Reset() { count = 0; }
  void Add(std::int32_t n) { count += n; }
};

TEST(Reflection, DeclaredFieldsReadAsTextAndTakeParsedValues) {
  engine::Engine engine;
  engine::Object& root = engine.CreateObject("UI");
  engine::Object& panel = engine.CreateObject("pnPause", &root);
  auto& t = root.AddComponent<Tunables>();
  t.panel = panel;
  // The second entry is an empty reference, to show that a list prints it as null instead of
  // skipping it.
  t.levels = {engine::Ref<engine::Object>(panel), {}};
  const engine::TypeInfo& type = t.Type();
  struct Case {
    const char* field;
    const char* before;
    const char* input;
    const char* after;
  };
  for (const Case& c :
       {Case{"count", "3", "-7", "-7"}, Case{"speed", "1.5", "0.25", "0.25"},
        Case{"armed", "false", "true", "true"}, Case{"label", "Ready!", "1h 02m 05s", "1h 02m 05s"},
        Case{"spawn", "1 2 3", "4 -5 0.5", "4 -5 0.5"}}) {
    const engine::FieldInfo* field = type.FindField(c.field);
    ASSERT_NE(field, nullptr) << c.field;
    EXPECT_EQ(field->toText(t), c.before) << c.field;
    auto value = engine::ParseFieldValue(field->kind, c.input);
    // Parsing may yield no value, so this must stop the test before the result is dereferenced
    // below.
    ASSERT_TRUE(value) << c.field;
    field->set(t, *value);
    EXPECT_EQ(field->toText(t), c.after) << c.field;
  }
  // An object reference reads as the path of names from its root, joined by slashes.
  EXPECT_EQ(type.FindField("panel")->toText(t), "UI/pnPause");
  EXPECT_EQ(type.FindField("levels")->toText(t), "[UI/pnPause, null]");
  EXPECT_EQ(type.FindField("nothing"), nullptr);
  EXPECT_EQ(type.FieldNames(), "count, speed, armed, label, spawn, panel, levels");
}

TEST(Reflection, BadTextDoesNotParse) {
  using engine::FieldKind;
  struct Case {
    FieldKind kind;
    const char* text;
  };
  // The cases cover trailing characters, empty text, a number above the 32-bit limit of
  // 2147483647, values that are not finite (also inside a vector), a word other than true or
  // false, and vectors of two or four numbers. An object reference is refused even though "UI"
  // could be an object's name.
  for (const Case& c :
       {Case{FieldKind::Int, "12x"}, Case{FieldKind::Int, ""}, Case{FieldKind::Int, "99999999999"},
        Case{FieldKind::Float, "fast"}, Case{FieldKind::Float, "nan"},
        Case{FieldKind::Float, "inf"}, Case{FieldKind::Vector, "1 nan 2"},
        Case{FieldKind::Bool, "yes"}, Case{FieldKind::Vector, "1 2"},
        Case{FieldKind::Vector, "1 2 3 4"}, Case{FieldKind::ObjectRef, "UI"}}) {
    EXPECT_FALSE(engine::ParseFieldValue(c.kind, c.text)) << c.text;
  }
}

TEST(Reflection, OperationsRunWithAndWithoutAnInteger) {
  engine::Engine engine;
  auto& t = engine.CreateObject("UI").AddComponent<Tunables>();
  const engine::OperationInfo* add = t.Type().FindOperation("Add");
  ASSERT_NE(add, nullptr);
  EXPECT_TRUE(add->takesInt);
  add->invoke(t, 1000);
  EXPECT_EQ(t.count, 1003);
  const engine::OperationInfo* reset = t.Type().FindOperation("Reset");
  EXPECT_FALSE(reset->takesInt);
  // The call takes an integer in either case; for an operation without a parameter the 0 is only a
  // filler.
  reset->invoke(t, 0);
  EXPECT_EQ(t.count, 0);
  EXPECT_EQ(t.Type().OperationNames(), "Reset, Add");
}

// A family of components declared once on their shared base.
class Herd : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<Herd>& type) {
    type.Name("Herd")
        .Field("size", &Herd::size)
        .Operation("Grow", &Herd::Grow)
        .Operation("Spook", &Herd::Spook);
  }
  std::int32_t size = 2;
  bool spooked = false;
  void Grow() { ++size; }
  // Takes a bool, yet is invoked with an integer like Add: 1 arrives as true and 0 as false.
  void Spook(bool on) { spooked = on; }
};

enum class Mood : std::int32_t { Calm = 0, Wary = 1, Angry = 2 };

// The number makes each instantiation a type of its own with its own description, so Flock<1> is
// named "Flock1" and both can sit on one object.
template <int Copy>
class Flock : public engine::Behaviour<Flock<Copy>, Herd> {
 public:
  static void Describe(engine::TypeBuilder<Flock>& type) {
    // The template keyword is required because the builder's type depends on Copy. The base's
    // fields are listed ahead of the type's own, giving "size, mood".
    type.Name("Flock" + std::to_string(Copy)).template Base<Herd>().Field("mood", &Flock::mood);
  }
  Mood mood = Mood::Wary;
};

TEST(Reflection, AFamilyDeclaresItsBaseOnceAndEachMemberAddsItsOwn) {
  engine::Engine engine;
  engine::Object& field = engine.CreateObject("Field");
  auto& first = field.AddComponent<Flock<1>>();
  auto& second = field.AddComponent<Flock<2>>();
  EXPECT_EQ(first.Type().name, "Flock1");
  EXPECT_EQ(second.Type().name, "Flock2");
  EXPECT_EQ(second.Type().FieldNames(), "size, mood");
  EXPECT_EQ(second.Type().OperationNames(), "Grow, Spook");

  second.Type().FindOperation("Grow")->invoke(second, 0);
  EXPECT_EQ(second.size, 3);
  // The description is shared by type, but the value belongs to the instance passed in.
  EXPECT_EQ(first.size, 2);
  const engine::OperationInfo* spook = first.Type().FindOperation("Spook");
  EXPECT_TRUE(spook->takesInt);
  spook->invoke(first, 1);
  EXPECT_TRUE(first.spooked);
  spook->invoke(first, 0);
  EXPECT_FALSE(first.spooked);

  // An enumeration is read and written as its whole number.
  const engine::FieldInfo* mood = first.Type().FindField("mood");
  EXPECT_EQ(mood->kind, engine::FieldKind::Int);
  EXPECT_EQ(mood->toText(first), "1");
  mood->set(first, engine::FieldValue(std::int32_t{2}));
  EXPECT_EQ(first.mood, Mood::Angry);
  EXPECT_EQ(std::get<std::int32_t>(mood->get(first)), 2);
  // A field found through Flock1 also reads a Flock2, because size lives in the Herd base they
  // share. It gives 3, the initial 2 plus the one Grow.
  EXPECT_EQ(first.Type().FindField("size")->toText(second), "3");
}

}  // namespace
