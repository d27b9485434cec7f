/*
 * Turns a fuzzer's choices into picture shapes, test pictures and colour descriptions, mostly
 * plausible ones with now and then a value out of range. The format, size and storage of a shape
 * are chosen apart from each other, and make() then builds a picture from what they have come to.
 * Draws use up input, so changing their order or number gives an existing input another meaning.
 */
#include "fuzz/chosen_pictures.h"

#include <algorithm>
#include <bit>

namespace mp2vdec::test {
namespace {

constexpr uint32_t ANY_FORMAT_WIDTH = 8, ANY_FORMAT_HEIGHT = 4;  // multiples of these suit every format
constexpr uint32_t CODE_POINTS = 23;                             // ITU-T H.273 assigns none beyond

int32_t choose_code_point(choices& choose) {
    const int32_t code = choose.below(CODE_POINTS + 3);
    // Up to 22 the code stands for itself: the unsigned difference wraps round to a large number
    // and ends in the default. 23 and 24 become the automatic and custom values, and 25 any 32-bit
    // word.
    switch (code - CODE_POINTS) {
        case 0: return UCC_PRIMARIES_AUTO;
        case 1: return UCC_PRIMARIES_CUSTOM;
        case 2: return choose.word();
        default: return code;
    }
}

ucc_mastering_display_t choose_mastering_display(choices& choose) {
    ucc_mastering_display_t display{{8500, 6550, 35400}, {39850, 2300, 14600}, 15635, 16450};  // ITU-R BT.2020
    if (choose.rarely()) {
        for (uint32_t& x : display.primary_x) x = choose.mostly_below(50001);
        for (uint32_t& y : display.primary_y) y = choose.mostly_below(50001);
        display.white_point_x = choose.mostly_below(50001);
        display.white_point_y = choose.mostly_below(50001);
    }
    // Widened first, so that a whole random word times 10000 or -1 does not wrap in the
    // multiplication.
    display.max_luminance = int64_t{choose.mostly_below(10001)} * choose.among({10000, 1, -1});
    display.min_luminance = int64_t{choose.mostly_below(10001)} * choose.among({1, 10000, -1});
    return display;
}

}  // namespace

void picture_shape_t::choose_format(choices& choose) {
    format = &ucc_fourcc_table()[choose.below(ucc_fourcc_table().size())];
}

void picture_shape_t::choose_size(choices& choose) {
    width = choose.below(40) * choose.among({ANY_FORMAT_WIDTH, 2u, 1u, 4u});
    height = choose.below(20) * choose.among({ANY_FORMAT_HEIGHT, 2u, 1u});
}

void picture_shape_t::choose_storage(choices& choose) {
    storage.padding = choose.among({0, 0, 1, 2, 4, 16, 60});
    storage.pitch_unit = choose.among({1, 16, 32, 64});
    storage.skew = choose.among({0, 0, 1, 2, 4, 16, 32});
    storage.bottom_up = choose.toss();
}

test_picture picture_shape_t::make() const {
    if (width != 0 && height != 0 && ucc_check_frame_size(width, height, format->fourcc))
        return {format->format, width, height, storage};
    // The + 1 gives even a side of 0 some room: a width of 0 gets planes for 8 and one of 48
    // planes for 56.
    test_picture picture(format->format, round_up(width + 1, ANY_FORMAT_WIDTH), round_up(height + 1, ANY_FORMAT_HEIGHT),
                         storage);
    picture.frame.width = width;
    picture.frame.height = height;
    return picture;
}

// Relies on the default fill, which choose_storage() leaves alone. A picture without samples
// counts as blank.
bool is_blank(const test_picture& picture) {
    const std::vector<uint8_t> samples = picture.samples();
    return samples == std::vector(samples.size(), picture_storage_t{}.fill);
}

// The usual values are 201 evenly spaced points: from 0 to 1, a draw of 50 gives 0.25.
float choose_float(choices& choose, float low, float high) {
    return choose.rarely() ? std::bit_cast<float>(choose.word()) : low + (high - low) * choose.below(201) / 200;
}

ucc_color_description_t choose_colour(choices& choose) {
    ucc_color_description_t colour{.primaries = choose_code_point(choose),
                                   .transfer = choose_code_point(choose),
                                   .matrix = choose_code_point(choose),
                                   .range = choose.mostly_below(UCC_RANGE_SHORT_NON_CLIPPED + 1)};
    if (colour.primaries == UCC_PRIMARIES_CUSTOM) {
        auto& [red, green, blue, white] = colour.chromaticities;
        for (ucc_chromaticity_t* point : {&red, &green, &blue, &white})
            *point = {choose_float(choose, 0, 1), choose_float(choose, 0, 1)};
    }
    if (colour.matrix == UCC_MATRIX_CUSTOM) {
        colour.kyr = choose_float(choose, 0, 1);
        colour.kyb = choose_float(choose, 0, 1);
    }
    if ((colour.has_light_levels = choose.among({0, 0, 0, 1}))) {
        colour.max_content_light_level = choose.mostly_below(10001);
        colour.max_average_light_level = choose.mostly_below(10001);
    }
    if ((colour.has_mastering_display = choose.among({0, 0, 0, 1})))
        colour.mastering_display = choose_mastering_display(choose);
    return colour;
}

}  // namespace mp2vdec::test
