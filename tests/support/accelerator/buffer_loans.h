// The compressed buffers that the stand-in accelerator has lent. Each is a heap block of exactly its size that lasts
// only as long as the loan, so that the address sanitizer sees a write beyond it or after it.
#pragma once

#include <map>
#include <utility>

#include "support/accelerator/ledger.h"
#include "support/bit_writer.h"

namespace mp2vdec::test {

class buffer_loans {
public:
    explicit buffer_loans(call_ledger& ledger) : ledger_(ledger) {}

    // Null if that buffer is out already.
    void* lend(uint32_t type, uint32_t index, const bytes_t& contents) {
        const auto [loan, fresh] = loans_.try_emplace({type, index}, contents);
        if (!ledger_.require(fresh, "buffer taken twice")) return nullptr;
        ledger_.lend("buffer");
        return loan->second.data();
    }

    const bytes_t* find(uint32_t type, uint32_t index) const {
        const auto loan = loans_.find({type, index});
        return loan == loans_.end() ? nullptr : &loan->second;
    }

    // Gives a copy of what the buffer held.
    bytes_t take_back(uint32_t type, uint32_t index) {
        const auto loan = loans_.extract({type, index});
        if (!ledger_.require(!loan.empty(), "buffer released but not taken")) return {};
        ledger_.take_back("buffer");
        return loan.mapped();
    }

private:
    call_ledger& ledger_;
    std::map<std::pair<uint32_t, uint32_t>, bytes_t> loans_;
};

}  // namespace mp2vdec::test
