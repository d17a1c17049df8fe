// Reading the ad units from the packaged settings: the ids as written, or one line that says
// which file and which field is wrong.

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "ResultText.h"
#include "ScratchFolder.h"
#include "ads/AdSettings.h"
#include "engine/ads/AdUnitId.h"
#include "engine/services/Assets.h"

namespace ads {
namespace {

// Reads the real data folder instead of a scratch one, so a malformed id or one pasted under two
// formats fails here. AdUnitIdError returns an empty string for a well-formed id.
TEST(AdSettingsTest, ThePackagedSettingsHoldThreeDistinctWellFormedUnits) {
  const engine::Assets assets(TALLGRASS_DATA_DIR);
  const engine::Result<AdSettings> loaded = LoadAdSettings(assets);
  ASSERT_TRUE(loaded) << engine::test::ErrorOf(loaded);
  const AdSettings& ids = *loaded;
  for (const std::string& id : {ids.interstitial, ids.rewarded, ids.banner}) {
    EXPECT_EQ(engine::AdUnitIdError(id), "") << id;
  }
  EXPECT_NE(ids.interstitial, ids.rewarded);
  EXPECT_NE(ids.rewarded, ids.banner);
  EXPECT_NE(ids.interstitial, ids.banner);
}

TEST(AdSettingsTest, EachFormatGetsTheUnitWrittenUnderItsOwnName) {
  engine::test::ScratchFolder data;
  data.Write("settings.json", R"({"menu": {"storePage": "x"}, "ads": {
      "banner": "pub-3/3333333333", "interstitial": "pub-1/1111111111",
      "rewarded": "pub-2/2222222222"}})");
  const engine::Result<AdSettings> loaded = LoadAdSettings(engine::Assets(data.Path()));
  ASSERT_TRUE(loaded) << engine::test::ErrorOf(loaded);
  EXPECT_EQ(loaded->interstitial, "pub-1/1111111111");
  EXPECT_EQ(loaded->rewarded, "pub-2/2222222222");
  EXPECT_EQ(loaded->banner, "pub-3/3333333333");
  EXPECT_FLOAT_EQ(loaded->interstitialMinimumSeconds, 90.0f) << "left out: 90 s";
}

TEST(AdSettingsTest, TheLeastTimeBetweenInterstitialsIsReadAndZeroAllowsEveryOne) {
  for (const float seconds : {0.0f, 90.0f, 300.0f}) {
    engine::test::ScratchFolder data;
    data.Write("settings.json", R"({"ads": {"banner": "pub-3/3333333333",
        "interstitial": "pub-1/1111111111", "rewarded": "pub-2/2222222222",
        "interstitialMinimumSeconds": )" +
                                    std::to_string(seconds) + "}}");
    const engine::Result<AdSettings> loaded = LoadAdSettings(engine::Assets(data.Path()));
    ASSERT_TRUE(loaded) << engine::test::ErrorOf(loaded);
    EXPECT_FLOAT_EQ(loaded->interstitialMinimumSeconds, seconds);
  }
}

struct BadSettingsCase {
  const char* name;
  std::optional<std::string> file;  // no file at all when empty
  const char* expected;             // the error line holds this
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name in
// failure messages instead of the struct's raw bytes.
void PrintTo(const BadSettingsCase& c, std::ostream* out) { *out << c.name; }

class BadAdSettingsTest : public testing::TestWithParam<BadSettingsCase> {};

// Well-formed fields shared by the cases below, so that the one under test is the only thing
// wrong.
constexpr const char* kGoodRewarded = R"("rewarded": "pub-2/2222222222")";
constexpr const char* kGoodBanner = R"("banner": "pub-3/3333333333")";

// Takes the whole interstitial field, key included, and puts the two good units after it, so the
// error can only come from the text passed in.
std::string AdsWith(const std::string& interstitial) {
  return std::string(R"({"ads": {)") + interstitial + ", " + kGoodRewarded + ", " + kGoodBanner +
         "}}";
}

TEST_P(BadAdSettingsTest, RefusedWithOneLineNamingTheFileAndTheField) {
  const BadSettingsCase& c = GetParam();
  engine::test::ScratchFolder data;
  // Without a file the scratch folder stays empty, which is what MissingFile needs.
  if (c.file) {
    data.Write("settings.json", *c.file);
  }
  const engine::Result<AdSettings> loaded = LoadAdSettings(engine::Assets(data.Path()));
  ASSERT_FALSE(loaded);
  EXPECT_NE(loaded.Error().find("settings.json"), std::string::npos) << loaded.Error();
  // The expected text need only occur somewhere in the error, so a case can give just the part
  // that matters to it.
  EXPECT_NE(loaded.Error().find(c.expected), std::string::npos) << loaded.Error();
  // LineBreakInId depends on this check: JSON turns its \n escape into a real line break, which
  // the error has to print as \x0a to stay on one line.
  EXPECT_EQ(loaded.Error().find('\n'), std::string::npos) << loaded.Error();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadAdSettingsTest,
    testing::Values(
        BadSettingsCase{"MissingFile", std::nullopt, "No such file"},
        BadSettingsCase{"BrokenJson", R"({"ads": {"banner": )", "not valid JSON"},
        BadSettingsCase{"NumberBeyondADouble", R"({"ads": {"banner": 1e400}})", "not valid JSON"},
        BadSettingsCase{"TopLevelNotAnObject", R"(["ads"])",
                        "settings.json: must hold a JSON object"},
        BadSettingsCase{"NoAds", R"({"menu": {}})", "settings.json: ads: missing"},
        BadSettingsCase{"UnknownSection", R"({"ads": {}, "adz": {}})",
                        "settings.json: adz: unknown field"},
        BadSettingsCase{"MisspeltUnit",
                        std::string(R"({"ads": {"interstitial": "pub-1/1111111111", )") +
                            kGoodRewarded + ", " + kGoodBanner +
                            R"(, "bannner": "pub-3/3333333333"}})",
                        "settings.json: ads.bannner: unknown field"},
        BadSettingsCase{"AdsNotAnObject", R"({"ads": "pub-1/1111111111"})",
                        "settings.json: ads: must be an object, found string"},
        BadSettingsCase{
            "MissingBanner",
            std::string(R"({"ads": {"interstitial": "pub-1/1111111111", )") + kGoodRewarded + "}}",
            "settings.json: ads.banner: missing"},
        BadSettingsCase{"RewardedNotText",
                        std::string(R"({"ads": {"interstitial": "pub-1/1111111111", )") +
                            R"("rewarded": 2222222222, )" + kGoodBanner + "}}",
                        "settings.json: ads.rewarded: must be text, found number"},
        BadSettingsCase{"UnitNumberTooShort", AdsWith(R"("interstitial": "pub-1/111111111")"),
                        "settings.json: ads.interstitial: \"pub-1/111111111\": the unit number"},
        BadSettingsCase{"NoSlash", AdsWith(R"("interstitial": "ca-app-pub-1111111111")"),
                        "settings.json: ads.interstitial: \"ca-app-pub-1111111111\": the ad unit "
                        "id has no '/'"},
        BadSettingsCase{"EmptyId", AdsWith(R"("interstitial": "")"),
                        "settings.json: ads.interstitial: \"\": the ad unit id is empty"},
        BadSettingsCase{"NegativeInterstitialGap",
                        R"({"ads": {"interstitial": "pub-1/1111111111", )" +
                            std::string(kGoodRewarded) + ", " + kGoodBanner +
                            R"(, "interstitialMinimumSeconds": -5}})",
                        "settings.json: ads.interstitialMinimumSeconds"},
        BadSettingsCase{"LineBreakInId", AdsWith(R"("interstitial": "pub-1\n/1111111111")"),
                        "ads.interstitial: \"pub-1\\x0a/1111111111\""}),
    [](const testing::TestParamInfo<BadSettingsCase>& info) { return info.param.name; });

}  // namespace
}  // namespace ads
