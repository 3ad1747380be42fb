// The whole text of a result list as one string, for comparing listings.
#pragma once

#include <string>

#include "result_list.h"

namespace pitagoras {

inline std::string ListText(const ResultList& list) {
  std::string text;
  text.reserve(list.byte_size());
  for (std::size_t i = 0; i < list.piece_count(); ++i) text += list.piece(i);
  return text;
}

}  // namespace pitagoras
