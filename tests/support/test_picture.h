// Pictures for tests of the colour engine, and a master to convert them with.
#pragma once

#include <memory>
#include <span>
#include <vector>

#include "colour/core/master.h"

namespace mp2vdec::test {

struct picture_storage_t {
    uint8_t fill = 0xA5;
    size_t padding = 0;     // after each line but the last
    size_t pitch_unit = 1;  // to which lines and their padding are rounded up
    size_t skew = 0;        // of each plane from a multiple of 64 bytes
    bool bottom_up = false;
};

// Each plane is a block of its own that ends with its last sample, so that the address sanitizer sees any overrun.
class test_picture {
public:
    test_picture(ucc_format_e format, uint32_t width, uint32_t height, const picture_storage_t& storage = {});

    std::span<uint8_t> line(uint32_t plane, uint32_t y) const;

    // Every sample stays within its depth.
    void randomise(uint32_t seed = 1);

    // The lines of all planes, top first and without padding.
    std::vector<uint8_t> samples() const;
    bool padding_is_untouched() const;

    ucc_frame_t frame;
    ucc_format_info_t info;

private:
    struct block_deleter_t {
        void operator()(uint8_t* block) const;
    };

    picture_storage_t storage_;
    std::vector<std::unique_ptr<uint8_t[], block_deleter_t>> blocks_;
};

class test_master {
public:
    explicit test_master(const ucc_callbacks_t* callbacks = nullptr, const ucc_completion_t& completion = {},
                         const ucc_master_config_t& config = {})
        : master_(ucc_master_create(callbacks, completion, config), ucc_master_destroy) {}

    ucc_master_t* get() const { return master_.get(); }

    ucc_status_e convert(const test_picture& destination, const test_picture& source,
                         const ucc_settings_t& settings = {.slice_count = 1}) const {
        return ucc_master_convert(get(), &destination.frame, &source.frame, &settings);
    }

private:
    std::unique_ptr<ucc_master_t, void (*)(ucc_master_t*)> master_;
};

}  // namespace mp2vdec::test
