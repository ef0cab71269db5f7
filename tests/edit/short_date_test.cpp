// The inserted date is the system's short numeric date, as `date +%x` writes it.
#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "edit/ShortDate.h"

namespace nudax {
namespace {

// Sets the time locale for as long as it lives.
class TimeLocale {
 public:
  explicit TimeLocale(const char* name) : old_(std::setlocale(LC_TIME, nullptr)) { std::setlocale(LC_TIME, name); }
  ~TimeLocale() { std::setlocale(LC_TIME, old_.c_str()); }

 private:
  std::string old_;
};

std::tm Day(int year, int month, int mday) {
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = mday;
  t.tm_hour = 13;
  t.tm_min = 45;
  return t;
}

TEST(ShortDate, IsTheNumericShortDateOfTheTimeLocale) {
  TimeLocale c("C");
  struct Case {
    std::tm day;
    const char* want;
  } cases[] = {
      {Day(2026, 12, 20), "12/20/26"},  // not "20 Dec 2026", and no time of day
      {Day(2000, 1, 2), "01/02/00"},
      {Day(1999, 7, 31), "07/31/99"},
  };
  for (const auto& k : cases) EXPECT_EQ(ShortDateText(k.day), k.want);
}

}  // namespace
}  // namespace nudax
