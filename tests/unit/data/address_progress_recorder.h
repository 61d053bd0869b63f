// address_progress_recorder: an AddressProgress that keeps what it was told, for
// the tests of the address operations.
#pragma once

#include "data/address_transfer.h"

#include <cstdint>
#include <vector>

namespace postvane::testing {

struct RecordedProgress : AddressProgress {
    std::int64_t range = -1;
    std::vector<std::int64_t> positions;
    void setRange(std::int64_t maximum) override { range = maximum; }
    void advance(std::int64_t position) override { positions.push_back(position); }
};

} // namespace postvane::testing
