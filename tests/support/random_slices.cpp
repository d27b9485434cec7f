/*
 * Fills a picture with random slices that a decoder must accept. write_picture divides the picture
 * into slices, write_slice skips or writes each macroblock, and random_macroblock draws its motion
 * and then its blocks. Vectors are confined to the reference and coefficients to a budget.
 * Position, quantiser code and previous macroblock are shared state that has to be current before
 * a draw uses it. The choices come from one dice, so adding or reordering a draw changes the rest
 * of the stream for a given seed.
 */
#include "support/random_slices.h"

#include <algorithm>

namespace mp2vdec::test {
namespace {

constexpr int LARGEST_COEFFICIENT = 2047;
constexpr int LARGEST_WEIGHT = 83;

// The vector components, in half samples, that keep a prediction inside its reference.
struct reach_t {
    int low;
    int high;

    bool holds(int component) const { return low <= component && component <= high; }
};

// Counts in half samples, hence the doubling. A block of 16 at position 32 in a plane of 64 may
// move from -64 to 32, which puts it at 0 or at 48.
reach_t reach_of(int position, int length, int plane_length) {
    return {-2 * position, 2 * (plane_length - length - position)};
}

// An upper bound of quantiser_scale for either value of q_scale_type (ISO/IEC 13818-2 Table 7-6).
int largest_scale(int quantiser_code) { return quantiser_code * (quantiser_code > 20 ? 4 : 2); }

class slice_generator {
public:
    slice_generator(stream_writer& out, dice& chance, const sequence_fields_t& sequence,
                    const picture_fields_t& picture, picture_freedom_t freedom)
        : out_(out), chance_(chance), sequence_(sequence), picture_(picture), freedom_(freedom) {}

    void write_picture() {
        const int width = sequence_.mb_width();
        const int count = width * out_.picture_rows();
        for (int first = 0; first < count;) {
            // An MPEG-2 slice ends with its row at the latest, while an MPEG-1 slice may run on,
            // here for up to three rows' worth. With a width of 4 and first 6, the limits are 8
            // and 18, the latter capped by the picture.
            const int limit = sequence_.mpeg2 ? (first / width + 1) * width : std::min(count, first + 3 * width);
            // A slice has at least one macroblock, so the loop advances, and the next starts where
            // it ends, which leaves no gaps.
            const int end = chance_.one_in(4) ? chance_.between(first + 1, limit) : limit;
            write_slice(first, end);
            first = end;
        }
    }

private:
    void write_slice(int first, int end) {
        move_to(first);
        quantiser_code_ = random_quantiser_code();
        slice_fields_t header{.row = row_, .column = column_, .quantiser_code = quantiser_code_};
        if (chance_.one_in(8)) header.extra_information.resize(sequence_.mpeg2 ? 1 : 2);
        out_.slice(header);

        const bool mostly_skipped = chance_.one_in(5);
        for (int address = first; address < end; ++address) {
            move_to(address);
            // The first and last macroblocks of a slice may not be skipped.
            const bool inside = address != first && address != end - 1;
            if (inside && may_skip() && (mostly_skipped || chance_.one_in(3))) {
                out_.skip();
            } else {
                // Left alone by a skip, because a skipped macroblock of a B picture repeats the
                // prediction of the one before.
                previous_ = random_macroblock();
                out_.macroblock(previous_);
            }
        }
    }

    void move_to(int address) {
        row_ = address / sequence_.mb_width();
        column_ = address % sequence_.mb_width();
    }

    // A skip in a P picture predicts with a zero vector from the same parity. In a B picture it
    // reuses the last vectors at a new position, where they might reach outside the reference, so
    // they are tested again. Full-pel vectors are doubled into half samples first.
    bool may_skip() const {
        if (picture_.type == coding_e::P) return freedom_.same_parity;
        if (picture_.type != coding_e::B || previous_.intra) return false;
        return std::ranges::all_of(std::array{FORWARD, BACKWARD}, [&](direction_e direction) {
            const displacement_t vector = out_.predictors().skip_vector(direction);
            const int unit = picture_.f_codes[direction].full_pel ? 2 : 1;
            return previous_.vectors(direction).empty() ||
                   (across().holds(vector.x * unit) && down_whole().holds(vector.y * unit));
        });
    }

    macroblock_fields_t random_macroblock() {
        const bool predicted = picture_.type == coding_e::P || picture_.type == coding_e::B;
        macroblock_fields_t macroblock{.intra = !predicted || chance_.one_in(8)};
        if (!macroblock.intra) {
            add_motion(macroblock);
        } else if (picture_.concealment_motion_vectors) {
            macroblock.forward = {random_vector(FORWARD, down_whole())};
        }

        const bool has_vectors = !macroblock.forward.empty() || !macroblock.backward.empty();
        // A macroblock with neither vectors nor blocks has no macroblock_type, so blocks may be
        // left out only where there are vectors.
        if (macroblock.intra || !has_vectors || !chance_.one_in(3)) add_blocks(macroblock);
        if (!sequence_.mpeg2 && chance_.one_in(16)) macroblock.stuffing = chance_.between(1, 3);
        return macroblock;
    }

    void add_motion(macroblock_fields_t& macroblock) {
        const bool halves = picture_.has_motion_type() && chance_.toss();
        if (picture_.type == coding_e::B) {
            // Bit 0 stands for forward and bit 1 for backward; zero is not drawn, since a
            // non-intra macroblock of a B picture needs a direction.
            const int directions = chance_.between(1, 3);
            if (directions & 1) macroblock.forward = random_vectors(FORWARD, halves);
            if (directions & 2) macroblock.backward = random_vectors(BACKWARD, halves);
            return;
        }
        // Leaves the macroblock without vectors, which means a zero vector from the same parity.
        if (freedom_.same_parity && chance_.one_in(6)) return;
        if (freedom_.dual_prime && picture_.has_motion_type() && chance_.one_in(3) && try_dual_prime(macroblock))
            return;
        macroblock.forward = random_vectors(FORWARD, halves);
    }

    // The vectors derived for the opposite parity must stay inside too, so candidates are drawn
    // and tested. A frame picture needs this for both of its fields, a field picture for its own
    // parity. After eight misses the caller falls back to ordinary vectors.
    bool try_dual_prime(macroblock_fields_t& macroblock) {
        const reach_t down = picture_.is_field() ? down_whole() : down_half(0);
        for (int attempt = 0; attempt < 8; ++attempt) {
            const macroblock_fields_t candidate{
                .forward = {random_vector(FORWARD, down, !picture_.is_field())},
                .dual_prime = displacement_t{chance_.between(-1, 1), chance_.between(-1, 1)}};
            const auto stays_inside = [&](bool bottom_field) {
                const displacement_t derived = opposite_parity_vector(picture_, candidate, bottom_field);
                return across().holds(derived.x) && down.holds(derived.y);
            };
            if (picture_.is_field() ? stays_inside(picture_.is_bottom_field())
                                    : stays_inside(false) && stays_inside(true)) {
                macroblock = candidate;
                return true;
            }
        }
        return false;
    }

    std::vector<displacement_t> random_vectors(direction_e direction, bool halves) {
        if (!halves) return {random_vector(direction, down_whole())};
        return {random_vector(direction, down_half(0), !picture_.is_field()),
                random_vector(direction, down_half(1), !picture_.is_field())};
    }

    // A field vector of a frame picture has half the vertical range (ISO/IEC 13818-2 Table 7-8).
    displacement_t random_vector(direction_e direction, reach_t down, bool field_of_frame = false) {
        const f_codes_t& codes = picture_.f_codes[direction];
        const int unit = codes.full_pel ? 2 : 1;
        const auto component = [&](reach_t reach, int range) {
            // Both intervals contain 0, so their overlap is never empty. For f_code 1 the code
            // allows -16 to 15, and half of that, -8 to 7, for a field vector of a frame picture.
            return chance_.between(std::max(reach.low / unit, -range), std::min(reach.high / unit, range - 1));
        };
        // Braces evaluate from left to right, which fixes the order of the draws for every
        // compiler; function arguments would not.
        return {component(across(), 8 << codes.horizontal), component(down, (field_of_frame ? 4 : 8) << codes.vertical),
                freedom_.same_parity ? chance_.toss() : !picture_.is_bottom_field()};
    }

    reach_t across() const { return reach_of(16 * column_, 16, 16 * sequence_.mb_width()); }
    reach_t down_whole() const { return reach_of(16 * row_, 16, 16 * out_.picture_rows()); }
    reach_t down_half(int half) const {
        return reach_of(picture_.is_field() ? 16 * row_ + 8 * half : 8 * row_, 8, 8 * sequence_.mb_height());
    }

    void add_blocks(macroblock_fields_t& macroblock) {
        if (picture_.type != coding_e::D && chance_.one_in(4)) {
            // The new code stays in force for later macroblocks, and has to be set before
            // random_coefficients derives its budget from it.
            macroblock.quantiser_code = quantiser_code_ = random_quantiser_code();
        }
        macroblock.field_dct = picture_.has_dct_type() && chance_.toss();
        macroblock.escape_all = chance_.one_in(16);

        // 4:2:0 forbids the empty pattern, so one of the first six blocks is always coded.
        const int always_coded = chance_.between(0, 5);
        for (int index = 0; index < sequence_.blocks_per_macroblock(); ++index) {
            block_fields_t& block = macroblock.blocks.emplace_back();
            if (macroblock.intra) block.dc = chance_.between(0, (256 << picture_.intra_dc_precision) - 1);
            if (picture_.type != coding_e::D && (index == always_coded || chance_.toss())) {
                // Position 0 of an intra block belongs to the DC value.
                block.coefficients = random_coefficients(macroblock.intra ? 1 : 0);
            }
        }
    }

    // At least one, and together so small that they could not saturate under the heaviest weight.
    std::vector<run_level_t> random_coefficients(int position) {
        // Quantiser code 3 gives a scale of at most 6 and a budget of 32752 / 498 = 65; code 31
        // gives 124 and a budget of 3. The bound holds for weights up to 83.
        int budget = LARGEST_COEFFICIENT * 16 / (LARGEST_WEIGHT * largest_scale(quantiser_code_));
        std::vector<run_level_t> coefficients;
        do {
            const run_level_t shape = random_run_and_magnitude();
            const int run = std::min(shape.run, 63 - position);
            // The budget is at least 2 here, so the magnitude never drops to 0, which would be no
            // valid level.
            const int magnitude = std::min(shape.level, budget - 1);
            coefficients.push_back({run, chance_.toss() ? magnitude : -magnitude});
            position += run + 1;
            // The extra 1 covers the half step that inverse quantisation adds to a non-intra
            // level.
            budget -= magnitude + 1;
        } while (position < 64 && budget > 1 && !chance_.one_in(8));
        return coefficients;
    }

    // Covers every pair of Tables B.14 and B.15, and both long runs and large levels that need escapes.
    run_level_t random_run_and_magnitude() {
        switch (chance_.between(0, 15)) {
            case 0: return {0, chance_.between(1, 40)};
            case 1: return {1, chance_.between(1, 18)};
            case 2:
            case 3: return {chance_.between(2, 31), chance_.between(1, 2)};
            case 4: return {chance_.between(0, 63), 1};
            case 5: return {0, chance_.between(41, 255)};
            default: return {chance_.between(0, 6), chance_.between(1, 5)};
        }
    }

    // Low codes are favoured because they leave a budget large enough for large levels.
    int random_quantiser_code() { return chance_.between(1, chance_.one_in(3) ? 31 : 3); }

    stream_writer& out_;
    dice& chance_;
    const sequence_fields_t& sequence_;
    const picture_fields_t& picture_;
    picture_freedom_t freedom_;
    int row_ = 0;
    int column_ = 0;
    int quantiser_code_ = 1;
    macroblock_fields_t previous_;
};

}  // namespace

void write_random_slices(stream_writer& out, dice& chance, const sequence_fields_t& sequence,
                         const picture_fields_t& picture, picture_freedom_t freedom) {
    slice_generator(out, chance, sequence, picture, freedom).write_picture();
}

}  // namespace mp2vdec::test
