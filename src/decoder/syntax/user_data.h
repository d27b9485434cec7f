// Copies of the user data blocks that followed a header, kept in the form in which the host reads them.
#pragma once

#include <mp2vdec/info.h>

#include <cstdint>
#include <span>

#include "platform/memory.h"

namespace mp2vdec {

// Clearing keeps the memory, so a list soon stops allocating.
class c_user_data_list {
public:
    explicit c_user_data_list(const CExtAllocator& allocator);

    void clear();
    // Without memory the block is left out and the others stay.
    void append(uint32_t header_code, std::span<const uint8_t> block);
    void copy_from(const c_user_data_list& source);

    bool not_empty() const { return !blocks_.empty(); }
    // All zero for an empty list; valid until the list changes.
    mp2vdec_user_data_t get() const;

private:
    void repoint();

    host_vector<uint8_t> bytes_;
    host_vector<mp2vdec_user_data_block_t> blocks_;
    host_vector<const mp2vdec_user_data_block_t*> entries_;
    uint32_t header_code_ = 0;
};

}  // namespace mp2vdec
