/*
 * Checks the wording of save errors: FailureReason turns an error number into a phrase, and
 * FailureMessage puts that phrase after the path.
 */
#include "save/save_failure.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

namespace pitagoras {
namespace {

TEST(SaveFailureTest, SaysTheReasonInPolishElseAsStrerror) {
  const struct {
    int error;
    std::string reason;
  } kCases[] = {
      {ENOENT, "brak folderu"},          {ENOTDIR, "brak folderu"},
      {EACCES, "brak uprawnien"},        {EPERM, "brak uprawnien"},
      {EROFS, "brak uprawnien"},         {ENOSPC, "brak miejsca na dysku"},
      {EDQUOT, "brak miejsca na dysku"}, {EISDIR, "to jest folder"},
      {ENAMETOOLONG, "za dluga nazwa"},  {kNotRegularFile, "to nie jest zwykly plik"},
      {EIO, std::strerror(EIO)},         {ELOOP, std::strerror(ELOOP)},
  };
  // Several errors share one phrase, and EIO and ELOOP stand for those without a Polish one, which
  // fall back to strerror.
  for (const auto& c : kCases) EXPECT_EQ(FailureReason(c.error), c.reason) << c.error;
}

TEST(SaveFailureTest, MessageNamesThePathAsGiven) {
  // Neither "~" nor ".." is resolved, so the user sees the path as typed.
  EXPECT_EQ(FailureMessage({"~/a b/../wynik.txt", ENOSPC}),
            "Nie mozna zapisac pliku ~/a b/../wynik.txt: brak miejsca na dysku");
}

}  // namespace
}  // namespace pitagoras
