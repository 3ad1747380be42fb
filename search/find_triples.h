// The triple search with the start of its second thread given.
#pragma once

#include <cstdint>

#include "side_by_side.h"
#include "store/result_list.h"

namespace pitagoras {

// FindTriples (pitagoras.h), its second part's thread started by `start`;
// FindTriples itself passes StartThread.
void FindTriples(std::uint32_t limit, ResultList& results, const ThreadStart& start);

}  // namespace pitagoras
