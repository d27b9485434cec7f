/*
 * Stores user data blocks as one run of bytes, with a record per block that points into it and a
 * pointer per record for the host. append reserves room in all three vectors before it adds
 * anything, and repoint rebuilds the pointers when storage has moved.
 */
#include "decoder/syntax/user_data.h"

#include <algorithm>

namespace mp2vdec {
namespace {

template <typename T>
void make_room(host_vector<T>& list, size_t more) {
    if (list.capacity() - list.size() < more) list.reserve(std::max(2 * list.size(), list.size() + more));
}

}  // namespace

c_user_data_list::c_user_data_list(const CExtAllocator& allocator)
    : bytes_(allocator), blocks_(allocator), entries_(allocator) {}

void c_user_data_list::clear() {
    bytes_.clear();
    blocks_.clear();
    entries_.clear();
}

void c_user_data_list::append(uint32_t header_code, std::span<const uint8_t> block) {
    const auto capacities = [&] { return bytes_.capacity() + blocks_.capacity(); };
    const size_t before = capacities();
    try {
        make_room(bytes_, block.size());
        make_room(blocks_, 1);
        make_room(entries_, 1);
        // The address is where the insert below puts the bytes; with the room reserved, they do
        // not move.
        blocks_.push_back({static_cast<uint32_t>(block.size()), bytes_.data() + bytes_.size()});
        entries_.push_back(&blocks_.back());
        bytes_.insert(bytes_.end(), block.begin(), block.end());
        header_code_ = header_code;
    } catch (const std::bad_alloc&) {
    }
    // Needed after a failed reservation too: bytes_ may have moved before blocks_ ran out of
    // memory, which leaves the older records pointing at freed bytes. Growth of entries_ alone
    // changes no address that is stored.
    if (capacities() != before) repoint();
}

void c_user_data_list::copy_from(const c_user_data_list& source) {
    for (const mp2vdec_user_data_block_t block : source.blocks_) append(source.header_code_, {block.data, block.size});
}

mp2vdec_user_data_t c_user_data_list::get() const {
    if (!not_empty()) return {};
    return {static_cast<uint32_t>(entries_.size()), header_code_, entries_.data()};
}

// After the bytes or the blocks have moved.
void c_user_data_list::repoint() {
    const uint8_t* data = bytes_.data();
    for (size_t i = 0; i < blocks_.size(); ++i) {
        blocks_[i].data = data;
        entries_[i] = &blocks_[i];
        data += blocks_[i].size;
    }
}

}  // namespace mp2vdec
