// Ad-unit ids come from the settings data: every malformed shape is named, and text that is
// echoed into the log stays on one line.

#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "engine/ads/AdUnitId.h"
#include "engine/core/EchoText.h"

namespace engine {
namespace {

// One id and the complaint it should cause. The fragment need only occur somewhere in the error,
// so the wording around it can change without breaking a case.
struct IdCase {
  const char* name;
  std::string id;
  const char* errorFragment;  // empty: well formed
};

// gtest finds this by argument-dependent lookup and prints the case's name in its reports; without
// it, it would fall back to dumping the struct's bytes.
void PrintTo(const IdCase& c, std::ostream* out) { *out << c.name; }

class AdUnitIdTest : public testing::TestWithParam<IdCase> {};

TEST_P(AdUnitIdTest, AcceptsOnlyPublisherSlashTenDigits) {
  // An empty result means that the id was accepted; otherwise the text says what is wrong.
  const std::string error = AdUnitIdError(GetParam().id);
  if (std::string(GetParam().errorFragment).empty()) {
    EXPECT_EQ(error, "");
  } else {
    EXPECT_NE(error.find(GetParam().errorFragment), std::string::npos) << error;
  }
}

// The suffix "/0123456789" is 11 characters long, so kMaxAdUnitIdLength - 11 letters make an id of
// exactly the greatest length, and one more letter makes it too long. The WideDigits literal is
// split because a hex escape takes in all hex digits that follow, so \x90 would otherwise swallow
// the 1 and the rest.
INSTANTIATE_TEST_SUITE_P(
    Ids, AdUnitIdTest,
    testing::Values(IdCase{"Typical", "ca-app-pub-0000000000000000/0000000000", ""},
                    IdCase{"ShortPublisher", "P/0123456789", ""},
                    IdCase{"MixedCasePublisher", "Ab-9/9999999999", ""},
                    IdCase{"Empty", "", "empty"},
                    IdCase{"NoSlash", "ca-app-pub-0000000000000000", "no '/'"},
                    IdCase{"TwoSlashes", "ca-app-pub-0/0000000000/0000000000", "more than one '/'"},
                    IdCase{"NoPublisher", "/0123456789", "publisher part before '/' is empty"},
                    IdCase{"SpaceInPublisher", "ca app/0123456789", "letters, digits and '-'"},
                    IdCase{"PathInPublisher", "../0123456789", "letters, digits and '-'"},
                    IdCase{"NineDigits", "ca-app-pub-1/123456789", "exactly 10 digits"},
                    IdCase{"ElevenDigits", "ca-app-pub-1/01234567890", "exactly 10 digits"},
                    IdCase{"LetterInUnit", "ca-app-pub-1/01234x6789", "exactly 10 digits"},
                    IdCase{"TrailingNewline", "ca-app-pub-1/0123456789\n", "exactly 10 digits"},
                    IdCase{"NoUnit", "ca-app-pub-1/", "exactly 10 digits"},
                    IdCase{"WideDigits",
                           "ca-app-pub-1/\xef\xbc\x90"
                           "123456789",
                           "exactly 10 digits"},
                    IdCase{"LongestAccepted",
                           std::string(kMaxAdUnitIdLength - 11, 'a') + "/0123456789", ""},
                    IdCase{"TooLong", std::string(kMaxAdUnitIdLength - 10, 'a') + "/0123456789",
                           "longer than"}));

// `quoted` is the complete expected result, including the surrounding quotes.
struct QuoteCase {
  const char* name;
  std::string text;
  std::string quoted;
};

void PrintTo(const QuoteCase& c, std::ostream* out) { *out << c.name; }

class QuoteForLogTest : public testing::TestWithParam<QuoteCase> {};

TEST_P(QuoteForLogTest, EscapesWhatCouldBreakTheLine) {
  // Compares the whole text, unlike the id test, since one stray character could already break the
  // log line.
  EXPECT_EQ(QuoteForLog(GetParam().text), GetParam().quoted);
}

// A newline turns into the four characters \x0a, so the forged "error: fake" stays on the line of
// the id. Bytes of UTF-8 letters pass through unchanged. The huge text has 10 << 20 = 10485760
// bytes: the first kMostEchoedChars are kept, and the full size is stated before the closing
// quote.
INSTANTIATE_TEST_SUITE_P(
    Texts, QuoteForLogTest,
    testing::Values(QuoteCase{"Plain", "ca-app-pub-1/0123456789", "\"ca-app-pub-1/0123456789\""},
                    QuoteCase{"Empty", "", "\"\""}, QuoteCase{"Quote", "a\"b", "\"a\\\"b\""},
                    QuoteCase{"Backslash", "a\\b", "\"a\\\\b\""},
                    QuoteCase{"NewlineForgesNoLine", "id\nerror: fake", "\"id\\x0aerror: fake\""},
                    QuoteCase{"EscapeSequence", "\x1b[2J", "\"\\x1b[2J\""},
                    QuoteCase{"Delete", "a\x7f", "\"a\\x7f\""},
                    QuoteCase{"Utf8Kept", "caf\xc3\xa9", "\"caf\xc3\xa9\""},
                    QuoteCase{
                        "HugeIdIsCut", std::string(10 << 20, '7'),
                        "\"" + std::string(kMostEchoedChars, '7') + "... (10485760 bytes)\""}));

}  // namespace
}  // namespace engine
