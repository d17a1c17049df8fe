// Values, attempts, activities and messages: notification, approval and list rules.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "survival/events/Activity.h"
#include "survival/events/Attempt.h"
#include "survival/events/Message.h"
#include "survival/events/Value.h"

namespace Thornvale {
namespace {

// Records calls of its operations, so listeners can be added and removed by receiver.
struct Recorder {
  // The order of entries is the order of the calls, so comparing the whole vector checks both who
  // was called and when.
  std::vector<std::string> calls;
  void OnA() { calls.push_back("A"); }
  void OnB() { calls.push_back("B"); }
  // The value is cut to an integer to keep the expected text short: 12.0f is recorded as "12".
  void OnFloat(float value) { calls.push_back(std::to_string(static_cast<int>(value))); }
};

// Each Set moves the current value into the last value before comparing, so the last value is the
// one before the latest Set, not the one before the latest change.
TEST(ValueTest, NotifiesOnlyOnRealChangesAndKeepsTheLastValue) {
  Value<float> health(100.0f);
  Recorder recorder;
  health.AddChangeListener(&recorder, &Recorder::OnA);

  health.Set(100.0f);
  EXPECT_TRUE(recorder.calls.empty());
  EXPECT_EQ(health.GetLastValue(), 100.0f);

  health.Set(99.5f);
  EXPECT_EQ(recorder.calls, std::vector<std::string>{"A"});
  EXPECT_EQ(health.Get(), 99.5f);
  EXPECT_EQ(health.GetLastValue(), 100.0f);

  health.Set(99.5f);
  EXPECT_EQ(recorder.calls.size(), 1u);
  EXPECT_EQ(health.GetLastValue(), 99.5f);  // a repeated set still moves the last value
}

// By the floating-point rules NaN is unequal to itself, so a plain == would notify on every Set of
// NaN. The value treats the two as equal.
TEST(ValueTest, NaNEqualsNaNAndVectorsCompareExactly) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  Value<float> value(nan);
  int calls = 0;
  value.AddChangeListener(nullptr, [&calls] { ++calls; });
  value.Set(nan);
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(value.Is(nan));

  Value<glm::vec3> vector(glm::vec3(1.0f, 2.0f, 3.0f));
  vector.AddChangeListener(nullptr, [&calls] { ++calls; });
  vector.Set(glm::vec3(1.0f, 2.0f, 3.0f));
  EXPECT_EQ(calls, 0);
  // The literal rounds to the next float above 3, the smallest possible change, and it still
  // counts as one.
  vector.Set(glm::vec3(1.0f, 2.0f, 3.0000002f));  // no tolerance
  EXPECT_EQ(calls, 1);
}

// The filter's result is what gets stored and compared. Returning the last value therefore blocks
// a Set completely, with no notification.
TEST(ValueTest, FilterRewritesEverySetAndCanSilenceIt) {
  Value<int> value(5);
  int calls = 0;
  value.AddChangeListener(nullptr, [&calls] { ++calls; });
  value.SetFilter([](const int& last, const int&) { return last; });
  value.Set(9);
  EXPECT_EQ(value.Get(), 5);
  EXPECT_EQ(calls, 0);

  // The wanted 4 is stored as 8. Listeners are called once, for the filtered value.
  value.SetFilter([](const int&, const int& wanted) { return wanted * 2; });
  value.Set(4);
  EXPECT_EQ(value.Get(), 8);
  EXPECT_EQ(calls, 1);

  // A null filter removes the rule, so the 8 below is stored as it is and not doubled.
  value.SetFilter(nullptr);
  value.SetAndForceUpdate(8);
  EXPECT_EQ(calls, 2);  // forced, though unchanged
  // Skips the listeners but still updates the last value, which becomes the 8 held before.
  value.SetAndDontUpdate(1);
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(value.Get(), 1);
  EXPECT_EQ(value.GetLastValue(), 8);
}

TEST(ValueTest, ReferencesNotifyFromNullAndCompareByIdentity) {
  Value<std::shared_ptr<int>> value(nullptr);
  int calls = 0;
  value.AddChangeListener(nullptr, [&calls] { ++calls; });
  value.Set(nullptr);
  EXPECT_EQ(calls, 1);  // the last value was null: always heard
  // Is gives false for null even while the value holds null. To test for null, compare the result
  // of Get instead.
  EXPECT_FALSE(value.Is(nullptr));

  auto first = std::make_shared<int>(7);
  // Pointers are compared, not the integers behind them, so the twin counts as a change although
  // both hold 7.
  auto twin = std::make_shared<int>(7);
  value.Set(first);
  EXPECT_EQ(calls, 2);
  value.Set(first);
  EXPECT_EQ(calls, 2);
  value.Set(twin);  // equal contents, another object
  EXPECT_EQ(calls, 3);
  EXPECT_TRUE(value.Is(twin));
  EXPECT_FALSE(value.Is(first));
}

// An entry is matched by receiver and method together. From A, B, A the last A goes, leaving A, B;
// removing the first one would leave B, A.
TEST(CallbackListTest, RemovesTheLastEqualEntryAndAllowsDuplicates) {
  Message<> message;
  Recorder recorder;
  message.AddListener(&recorder, &Recorder::OnA);
  message.AddListener(&recorder, &Recorder::OnB);
  message.AddListener(&recorder, &Recorder::OnA);
  message.RemoveListener(&recorder, &Recorder::OnA);
  message.Send();
  EXPECT_EQ(recorder.calls, (std::vector<std::string>{"A", "B"}));

  Recorder other;
  message.RemoveListener(&other, &Recorder::OnB);  // another receiver: nothing removed
  recorder.calls.clear();
  message.Send();
  EXPECT_EQ(recorder.calls, (std::vector<std::string>{"A", "B"}));
}

// A listener may add and remove entries while the message is being sent. The running send keeps to
// the list it started with.
TEST(CallbackListTest, ChangesDuringASendTakeEffectFromTheNextOne) {
  Message<float> message;
  std::vector<std::string> calls;
  // Declared empty first so that the lambda assigned below can refer to its own callback by
  // reference.
  Callback<float> self(nullptr, [](float) {});
  Callback<float> added(nullptr, [&calls](float) { calls.push_back("added"); });
  self = Callback<float>(nullptr, [&](float) {
    calls.push_back("self");
    message.RemoveListener(self);
    message.AddListener(added);
  });
  // Must come after the assignment above, or the empty placeholder would be registered and nothing
  // recorded.
  message.AddListener(self);
  message.Send(1.0f);
  EXPECT_EQ(calls, std::vector<std::string>{"self"});
  message.Send(2.0f);
  // The calls add up over both sends: "self" is from the first and "added" from the second, by
  // which time self is no longer in the list.
  EXPECT_EQ(calls, (std::vector<std::string>{"self", "added"}));
}

// A receiver registered twice is called twice, each time with the same argument.
TEST(MessageTest, PassesItsArgumentToEveryListenerInOrder) {
  Message<float> message;
  Recorder recorder;
  message.Send(3.0f);  // nobody listens: nothing happens
  message.AddListener(&recorder, &Recorder::OnFloat);
  message.AddListener(&recorder, &Recorder::OnFloat);
  message.Send(12.0f);
  EXPECT_EQ(recorder.calls, (std::vector<std::string>{"12", "12"}));
}

// With no tryer the argument-free form approves and tells its listeners, while the forms with
// arguments refuse and stay silent. The count of 1 comes from the bare attempt alone.
TEST(AttemptTest, WithoutATryerTheBareFormSucceedsAndTheTypedFormsFail) {
  Attempt<> bare;
  Attempt<float> typed;
  Attempt<int, bool> pair;
  int heard = 0;
  bare.AddListener(nullptr, [&heard] { ++heard; });
  typed.AddListener(nullptr, [&heard](float) { ++heard; });
  pair.AddListener(nullptr, [&heard](int, bool) { ++heard; });

  EXPECT_TRUE(bare.Try());
  EXPECT_FALSE(typed.Try(1.0f));
  EXPECT_FALSE(pair.Try(1, true));
  EXPECT_EQ(heard, 1);
}

// The tryer runs first, and listeners are called only if it returns true, so -1 is never heard.
TEST(AttemptTest, TheTryerDecidesAndListenersHearApprovedRequestsOnly) {
  Attempt<float> attempt;
  std::vector<float> heard;
  attempt.AddListener(nullptr, [&heard](float v) { heard.push_back(v); });
  attempt.SetTryer(nullptr, [](float v) { return v > 0.0f; });
  EXPECT_FALSE(attempt.Try(-1.0f));
  EXPECT_TRUE(attempt.Try(2.0f));
  EXPECT_EQ(heard, std::vector<float>{2.0f});

  Attempt<> bare;
  bare.SetTryer(nullptr, [] { return false; });
  EXPECT_FALSE(bare.Try());
  // Clearing the tryer brings back the default, which for the bare form is approval.
  bare.ClearTryer();
  EXPECT_TRUE(bare.Try());
}

// All start tryers must agree. They are asked in the order they were added, and the first refusal
// ends the round, so a later tryer cannot count on being asked.
TEST(ActivityTest, StartersStopAtTheFirstRefusal) {
  Activity activity;
  int secondAsked = 0;
  int started = 0;
  activity.AddStartTryer(nullptr, [] { return false; });
  activity.AddStartTryer(nullptr, [&secondAsked] {
    ++secondAsked;
    return true;
  });
  activity.AddStartListener(nullptr, [&started] { ++started; });
  EXPECT_FALSE(activity.TryStart());
  EXPECT_EQ(secondAsked, 0);
  EXPECT_FALSE(activity.Active());
  EXPECT_EQ(started, 0);
}

TEST(ActivityTest, StartAndStopChangeTheStateBeforeTheListenersRun) {
  Activity activity;
  std::vector<bool> seen;
  activity.AddStartTryer(nullptr, [] { return true; });
  // Both listeners record the state they see from inside the call: true on start and false on stop
  // show that the state has already changed.
  activity.AddStartListener(nullptr, [&] { seen.push_back(activity.Active()); });
  activity.AddStopListener(nullptr, [&] { seen.push_back(activity.Active()); });

  EXPECT_TRUE(activity.TryStart());
  EXPECT_FALSE(activity.TryStart());  // already active: nobody hears it
  // Forcing an activity that is already active does nothing, so seen still has a single entry.
  activity.ForceStart();
  EXPECT_EQ(seen, std::vector<bool>{true});

  EXPECT_FALSE(activity.TryStop());  // no stop tryer: refused silently
  EXPECT_TRUE(activity.Active());
  // ForceStop works without any tryer. The second call finds the activity stopped and notifies
  // nobody.
  activity.ForceStop();
  activity.ForceStop();
  EXPECT_EQ(seen, (std::vector<bool>{true, false}));

  // The tryer approves, yet the TryStop below fails because the activity is not running. Approval
  // matters only while it is active.
  activity.AddStopTryer(nullptr, [] { return true; });
  EXPECT_FALSE(activity.TryStop());  // not active
  activity.ForceStart();
  EXPECT_TRUE(activity.TryStop());
  EXPECT_EQ(seen, (std::vector<bool>{true, false, true, false}));
}

}  // namespace
}  // namespace Thornvale
