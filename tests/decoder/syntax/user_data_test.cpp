/*
 * Appends blocks of growing size to a user data list while one allocation after another is
 * refused, and after each append compares all that the list gives out with what it should hold.
 */
#include "decoder/syntax/user_data.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/counting_host.h"

namespace mp2vdec::test {
namespace {

using blocks_t = std::vector<std::vector<uint8_t>>;

blocks_t blocks_of(const c_user_data_list& list) {
    const mp2vdec_user_data_t record = list.get();
    blocks_t blocks;
    for (const mp2vdec_user_data_block_t* block : std::span(record.blocks, record.count))
        blocks.push_back(std::vector(block->data, block->data + block->size));
    return blocks;
}

TEST(UserDataList, KeepsEarlierBlocksReadableWhenItGrowsOrFailsTo) {
    for (size_t refused = 0; refused < 20; ++refused) {
        counting_host host;
        c_user_data_list list(host.allocator());
        host.refuse_allocation(refused);
        blocks_t expected;
        for (uint8_t size = 1; size < 40; ++size) {
            const std::vector<uint8_t> block(size, size);
            const bool refused_before = host.has_refused();
            list.append(0x1B8, block);
            // A change of the flag during this append means that its block was refused, so just
            // then the block is not expected.
            if (host.has_refused() == refused_before) expected.push_back(block);
            ASSERT_EQ(blocks_of(list), expected) << "allocation " << refused << " refused";
        }
    }
}

}  // namespace
}  // namespace mp2vdec::test
