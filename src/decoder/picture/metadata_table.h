// The table of tagged entries that describes an output picture to the host.
#pragma once

#include <mp2vdec/metadata.h>

#include <array>
#include <cstdint>

#include "platform/memory.h"

namespace mp2vdec {

class c_picture;

// The frame, or the up to two fields, that a structure predicts from in one direction.
struct reference_list_t {
    std::array<mp2vdec_picture_descriptor_t, 2> descriptors{};
    uint32_t count = 0;
};

// For the structure that the picture started last; the reference may be null.
reference_list_t list_forward_references(const c_picture& picture, const c_picture* forward);
reference_list_t list_backward_references(const c_picture& picture, const c_picture* backward);

class c_metadata_table {
public:
    explicit c_metadata_table(const CExtAllocator& allocator);

    // Throws std::bad_alloc.
    mp2vdec_metadata_t build(c_picture& picture);

private:
    struct structure_records_t {
        mp2vdec_picture_descriptor_t descriptor;
        host_vector<mp2vdec_reference_record_t> references;
    };

    void add(uint32_t tag, const void* data, size_t size, size_t element_count = 0, size_t element_size = 0);
    void add_descriptors(const c_picture& picture, uint32_t which, structure_records_t& records);
    void add_export_arrays(c_picture& picture, uint32_t which);

    host_vector<mp2vdec_metadata_entry_t> entries_;
    mp2vdec_output_info_t output_info_{};
    mp2vdec_gop_metadata_t gop_{};
    std::array<structure_records_t, 2> structures_;
};

}  // namespace mp2vdec
