// Why a listing could not be saved, and the message the user is shown.
#pragma once

#include <string>
#include <string_view>

namespace pitagoras {

// The cause of a target that exists but is neither a regular file nor a
// folder (a pipe, a device, a socket): no errno says that.
inline constexpr int kNotRegularFile = -1;

struct SaveFailure {
  std::string target;  // as the user gave it
  int error = 0;       // an errno value or kNotRegularFile
};

// The cause in Polish: "brak folderu", "brak uprawnien", ..., else strerror's text.
std::string FailureReason(int error);

// "Nie mozna zapisac pliku <target>: <reason>".
std::string FailureMessage(const SaveFailure& failure);

}  // namespace pitagoras
