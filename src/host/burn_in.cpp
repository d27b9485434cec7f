/*
 * Overlays text on a planar picture: white glyphs on black cells, with neutral chroma.
 * burn_in_info sets up one pen per call and passes it through the writers in a fixed order, so the
 * pen's position decides where each item lands. The items after the time code go through
 * start_item, which wraps lines, and drawing is clipped at the right and bottom edges.
 */
#include "host/burn_in.h"

#include <mp2vdec/commands.h>

#include <algorithm>
#include <bit>
#include <cstring>

#include "host/glyphs.h"

namespace mp2vdec {
namespace {

constexpr uint32_t MARGIN = 8;  // in pixels, at any scale

// Glyphs are drawn 2^level times as large. Unless fixed, the level rises each time the height doubles from 200 lines.
uint32_t scale_level(uint32_t options, uint32_t height) {
    constexpr uint32_t MAX_LEVEL = 7;
    constexpr uint32_t LINES_AT_LEVEL_1 = 400;
    if (options & MP2VDEC_OPT_FIXED_SCALE)
        return (options & MP2VDEC_OPT_SCALE_SHIFT) >> std::countr_zero<uint32_t>(MP2VDEC_OPT_SCALE_SHIFT);
    // 1080 lines give 1080 / 400 = 2, whose bit width is 2, so glyphs are 4 times as large. Below
    // 400 lines the quotient is 0, and so is the level.
    return std::min<uint32_t>(std::bit_width(height / LINES_AT_LEVEL_1), MAX_LEVEL);
}

// Writes glyphs from left to right.
class c_pen {
public:
    c_pen(const planar_view_t& target, uint32_t level) : target_(target), level_(level) {}

    void write(const glyph_t& glyph) {
        // Beyond the right edge nothing is drawn, which also keeps target_.width - x_ in
        // draw_glyph from wrapping below zero. x_ advances all the same, so the next start_item
        // sees that the line is full.
        if (x_ < target_.width) draw_glyph(glyph);
        x_ += glyph.width << level_;
    }
    void write_digit(uint32_t value) { write(GLYPH_DIGITS[value % 10]); }

    // Leaves a blank before an item, or starts a new line if blank and item would not fit.
    void start_item(uint32_t item_width) {
        constexpr uint32_t LINE_HEIGHT = 16;
        if (x_ + ((GLYPH_BLANK.width + item_width) << level_) <= target_.width) return write(GLYPH_BLANK);
        x_ = MARGIN;
        y_ += LINE_HEIGHT << level_;
    }

private:
    void draw_glyph(const glyph_t& glyph) const {
        constexpr uint8_t BLACK = 0, WHITE = 255, NO_COLOUR = 128;
        const uint32_t columns = std::min(glyph.width << level_, target_.width - x_);
        // With y_ below the picture, end is not above y_ and the loop draws nothing.
        const uint32_t end = std::min(y_ + (glyph_t::HEIGHT << level_), target_.height);
        for (uint32_t y = y_; y < end; ++y) {
            uint8_t* luma = target_.at(planar_view_t::Y, x_, y);
            for (uint32_t column = 0; column < columns; ++column)
                luma[column] = glyph.is_white(column >> level_, (y - y_) >> level_) ? WHITE : BLACK;
            std::memset(target_.at(planar_view_t::CR, x_, y), NO_COLOUR, columns / 2);
            std::memset(target_.at(planar_view_t::CB, x_, y), NO_COLOUR, columns / 2);
        }
    }

    const planar_view_t& target_;
    uint32_t level_;
    uint32_t x_ = MARGIN, y_ = MARGIN;
};

void write_time_code(c_pen& pen, const time_code_t& time) {
    bool first = true;
    for (const uint32_t value : {time.hours, time.minutes, time.seconds, time.pictures}) {
        if (!first) pen.write(GLYPH_COLON);
        // write_digit takes its value modulo 10, so 59 gives 5 and 9, and 123 would give 2 and 3.
        pen.write_digit(value / 10);
        pen.write_digit(value);
        first = false;
    }
}

void write_picture_type(c_pen& pen, uint32_t type) {
    const bool has_letter = type >= I_PICTURE && type <= B_PICTURE;
    // A type without a letter, such as D_PICTURE, gets a glyph with only its width set, so the
    // label after it keeps its place.
    const glyph_t letter = has_letter ? GLYPH_PICTURE_TYPES[type - I_PICTURE] : glyph_t{GLYPH_PICTURE_TYPES[0].width};
    pen.start_item(letter.width + GLYPH_FRAME_LABEL.width);
    pen.write(letter);
    pen.write(GLYPH_FRAME_LABEL);
}

void write_flag(c_pen& pen, const glyph_t& label, uint32_t value) {
    pen.start_item(label.width + GLYPH_COLON.width + GLYPH_DIGITS[0].width);
    pen.write(label);
    pen.write(GLYPH_COLON);
    pen.write_digit(value);
}

}  // namespace

bool wants_burn_in(uint32_t options) {
    return options & (MP2VDEC_OPT_SHOW_TIME_CODE | MP2VDEC_OPT_SHOW_PICTURE_TYPE | MP2VDEC_OPT_SHOW_MARKER_BIT |
                      MP2VDEC_OPT_SHOW_DROP_FRAME);
}

void burn_in_info(const planar_view_t& target, uint32_t options, const time_code_t& time_code,
                  uint32_t picture_coding_type) {
    c_pen pen(target, scale_level(options, target.height));
    if (options & MP2VDEC_OPT_SHOW_TIME_CODE) write_time_code(pen, time_code);
    if (options & MP2VDEC_OPT_SHOW_PICTURE_TYPE) write_picture_type(pen, picture_coding_type);
    if (options & MP2VDEC_OPT_SHOW_MARKER_BIT) write_flag(pen, GLYPH_MARKER_BIT_LABEL, time_code.marker_bit);
    if (options & MP2VDEC_OPT_SHOW_DROP_FRAME) write_flag(pen, GLYPH_DROP_FRAME_LABEL, time_code.drop_frame_flag);
}

}  // namespace mp2vdec
