// The plain search: every c from 1 to the limit, every b from about 2c/3,
// all in 32-bit unsigned arithmetic with extended-precision square roots.
// Exact up to a limit of 65535, far too slow above; the oracle for
// FindTriples there.
#pragma once

#include <cstdint>

#include "store/result_list.h"

namespace pitagoras {

void ReferenceSearch(std::uint32_t limit, ResultList& results);

}  // namespace pitagoras
