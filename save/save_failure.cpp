/*
 * Turns an error number into a short Polish reason and sets it behind the target's name; causes
 * that look alike to the user share one text.
 */
#include "save_failure.h"

#include <cerrno>
#include <cstring>

namespace pitagoras {

std::string FailureReason(int error) {
  switch (error) {
    case ENOENT:
    case ENOTDIR:
      return "brak folderu";
    case EACCES:
    case EPERM:
    case EROFS:
      return "brak uprawnien";
    case ENOSPC:
    case EDQUOT:
      return "brak miejsca na dysku";
    case EISDIR:
      return "to jest folder";
    case ENAMETOOLONG:
      return "za dluga nazwa";
    // This value is negative, as no errno is, so the label cannot clash with the others.
    case kNotRegularFile:
      return "to nie jest zwykly plik";
    default:
      return std::strerror(error);
  }
}

std::string FailureMessage(const SaveFailure& failure) {
  return "Nie mozna zapisac pliku " + failure.target + ": " + FailureReason(failure.error);
}

}  // namespace pitagoras
