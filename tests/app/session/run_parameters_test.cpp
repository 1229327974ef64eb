#include "run_parameters.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace session;

TEST(RunParameters, TestSizeTable) {
  const QLocale english(QLocale::English, QLocale::UnitedStates);
  const QLocale german(QLocale::German, QLocale::Germany);
  const struct {
    const char* typed;
    const char* english;
    const char* german;
  } cases[] = {
      {"", "2", "2"},
      {"abc", "2", "2"},
      {"1", "2", "2"},
      {"2.5", "2.5", "2,5"},
      {"2,5", "2", "2,5"},
      {"40", "16", "16"},
      {" 1 6", "16", "16"},
      {"8", "8", "8"},
      {"  4\t", "4", "4"},
      {"12 GB", "12", "12"},
      {"3.125x", "3.125", "3,125"},
      {"16.0", "16", "16"},
      {"-4", "2", "2"},
      {".", "2", "2"},
      {"2.5.7", "2.5", "2,5"},
      {"1000000000000000000000000000000000000000000000000000000000000000000000000000000000"
       "0000000000000000000000000000000000000000000000000000000000000000000000000000000000"
       "0000000000000000000000000000000000000000000000000000000000000000000000000000000000"
       "0000000000000000000000000000000000000000000000000000000000000000000000000000000000",
       "16", "16"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("typed \"") + c.typed + "\"");
    EXPECT_EQ(TestSizeText(c.typed, english), c.english);
    EXPECT_EQ(TestSizeText(c.typed, german), c.german);
  }
}

// The engine reads ASCII digits only: a locale with digits of its own still sends them, and what a
// user types in the locale's digits is read.
TEST(RunParameters, TestSizeDigitsAreAsciiInEveryLocale) {
  const QLocale arabic(QLocale::Arabic, QLocale::Egypt);
  const QLocale persian(QLocale::Persian, QLocale::Iran);
  const struct {
    const QLocale& locale;
    const char* typed;
    const char* sent;
  } cases[] = {
      {arabic, "8", "8"},
      {arabic, "\u0668", "8"},  // Arabic-Indic eight
      {arabic, "\u0661\u0666", "16"},
      {arabic, "\u0662\u066B\u0665", "2\u066B5"},  // the locale's decimal separator stays
      {arabic, "40", "16"},
      {persian, "\u06F8", "8"},  // Persian eight
      {persian, "\u06F1\u06F2", "12"},
      {persian, "2.5", "2\u066B5"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(TestSizeText(c.typed, c.locale), c.sent);
  }
}

// The engine takes a whole power of two of gigabytes; the size box says so before RUN otherwise.
TEST(RunParameters, TestSizesTheEngineRefuses) {
  const QLocale english(QLocale::English, QLocale::UnitedStates);
  const QLocale german(QLocale::German, QLocale::Germany);
  const struct {
    const char* typed;
    const QLocale& locale;
    const char* refused;  // the size named in the refusal; nothing when the engine takes it
  } cases[] = {
      {"2", english, nullptr},   {"4", english, nullptr},  {"8", english, nullptr},
      {"16", english, nullptr},  {"40", english, nullptr}, {"abc", english, nullptr},
      {"16,0", german, nullptr}, {"6", english, "6"},      {"10", english, "10"},
      {"12", english, "12"},     {"14", english, "14"},    {"2.5", english, "2.5"},
      {"2,5", german, "2,5"},    {"3", german, "3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("typed \"") + c.typed + "\"");
    EXPECT_EQ(TestSizeRefusal(c.typed, c.locale),
              c.refused ? std::string("The engine refuses a test size of ") + c.refused +
                              " GB: it takes 2, 4, 8 or 16."
                        : std::string());
  }
}

TEST(RunParameters, PrefetchModeIsTheSelectedButton) {
  EXPECT_EQ(PrefetchMode({true, false, false}), 0);
  EXPECT_EQ(PrefetchMode({false, true, false}), 1);
  EXPECT_EQ(PrefetchMode({false, false, true}), 2);
  EXPECT_EQ(PrefetchMode({false, false, false}), 0);
}

}  // namespace
