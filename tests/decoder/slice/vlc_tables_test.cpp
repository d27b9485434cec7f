/*
 * Checks the variable-length code tables as sets of codes, and then the functions that read them.
 * For the tables, each code claims its share of all 16-bit strings, which reveals overlaps and
 * gaps. For the coefficient reader, read_block() writes a block bit by bit, reads it back and
 * returns the positions and levels. Dequantisation and motion vectors are checked by direct calls
 * with values worked out by hand.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "decoder/slice/coefficients.h"
#include "decoder/slice/macroblock_syntax.h"
#include "decoder/slice/motion_vectors.h"
#include "decoder/slice/vlc_codes.h"
#include "support/bit_writer.h"

namespace mp2vdec::test {
namespace {

using codes_t = std::vector<vlc_code_t>;
using run_levels_t = std::vector<run_level_code_t>;

// The share of all bit strings that begin with one of the codes; it fails the test if any begins with two.
double kraft_sum(std::span<const vlc_code_t> codes) {
    // One entry for each string of 16 bits. A code of n bits claims the 2^(16 - n) entries that
    // begin with it, so a 2-bit code takes 16384, a quarter. Codes may not be longer than 16 bits.
    std::vector<bool> taken(1 << 16);
    for (const vlc_code_t& code : codes) {
        const int free_bits = 16 - code.length;
        for (int rest = 0; rest < 1 << free_bits; ++rest) {
            // The comma operator records the failure and then returns -1, a sum that no table
            // expects. at() throws if a code has bits beyond its stated length.
            if (taken.at(code.bits << free_bits | rest)) return ADD_FAILURE() << "not prefix-free", -1;
            taken[code.bits << free_bits | rest] = true;
        }
    }
    return static_cast<double>(std::count(taken.begin(), taken.end(), true)) / static_cast<double>(taken.size());
}

// A whole table: the short codes, and the long ones for which it has no shorter.
run_levels_t with_long_codes(std::span<const run_level_code_t> short_codes) {
    run_levels_t codes(short_codes.begin(), short_codes.end());
    // A pair of run and level that has a short code keeps that one; adding its long code as well
    // would list the pair twice.
    for (const run_level_code_t& code : LONG_COEFFICIENT_CODES)
        if (std::ranges::none_of(short_codes, [&](auto own) { return own.run == code.run && own.level == code.level; }))
            codes.push_back(code);
    return codes;
}

codes_t bare_codes(const run_levels_t& run_levels, vlc_code_t end_of_block) {
    // The end of block and the escape share the code space with the run and level codes, so the
    // sum is right only with both included. Sign bits are left out: either sign may follow a code,
    // which leaves its share unchanged.
    codes_t codes = {end_of_block, COEFFICIENT_ESCAPE};
    for (const run_level_code_t& code : run_levels) codes.push_back({code.bits, code.length});
    return codes;
}

TEST(VlcCodes, ArePrefixFreeAndLeaveOnlyTheGapsOfTheStandard) {
    // Shares are fractions over powers of two, which a double holds exactly, so comparing for
    // equality is sound. Here 24 of the 2048 strings of 11 bits are unused.
    EXPECT_EQ(kraft_sum(ADDRESS_INCREMENT_CODES), 1 - 24. / 2048);
    EXPECT_EQ(kraft_sum(P_MACROBLOCK_TYPE_CODES), 63. / 64);
    EXPECT_EQ(kraft_sum(B_MACROBLOCK_TYPE_CODES), 63. / 64);
    EXPECT_EQ(kraft_sum(CODED_BLOCK_PATTERN_CODES), 511. / 512);
    EXPECT_EQ(kraft_sum(MOTION_CODES), 1 - 12. / 1024);
    EXPECT_EQ(kraft_sum(LUMA_DC_SIZE_CODES), 1);
    EXPECT_EQ(kraft_sum(CHROMA_DC_SIZE_CODES), 1);
    // The one gap is the string of twelve zeros, 1 of 4096.
    EXPECT_EQ(kraft_sum(bare_codes(with_long_codes(B14_SHORT_CODES), B14_END_OF_BLOCK)), 4095. / 4096);
    // Table B.15 leaves six codes of 12 bits unused, and four of 13.
    EXPECT_EQ(kraft_sum(bare_codes(with_long_codes(B15_SHORT_CODES), B15_END_OF_BLOCK)), (4095. - 6 - 2) / 4096);
}

TEST(VlcCodes, NameEveryPatternOnceAndTheSameRunsAndLevelsInBothTables) {
    std::set<int> patterns;
    for (const vlc_code_t& code : CODED_BLOCK_PATTERN_CODES) patterns.insert(code.value);
    // A set drops duplicates, so this size means that 64 different patterns occur, as many as six
    // blocks can form.
    EXPECT_EQ(patterns.size(), 64u);

    std::set<std::pair<int, int>> b14, b15;
    for (const run_level_code_t& code : with_long_codes(B14_SHORT_CODES)) b14.insert({code.run, code.level});
    for (const run_level_code_t& code : with_long_codes(B15_SHORT_CODES)) b15.insert({code.run, code.level});
    EXPECT_EQ(b14.size(), 111u);
    EXPECT_EQ(b14, b15);
}

using levels_t = std::vector<std::pair<size_t, int>>;  // scan position and level

// The coefficients of the block that the bits hold; nothing if it is refused.
template <standard_e Standard, block_kind_e Kind>
std::optional<levels_t> read_block(std::initializer_list<std::pair<int, int>> fields, bool intra_vlc_format = false) {
    bit_writer out;
    out.flag(true);  // stands for what comes before a block
    int length = 1;
    // Fields are pairs of value and bit count. The length starts at 1 for the leading bit, so it
    // can be compared with everything the reader consumed.
    for (const auto& [value, count] : fields) out.put(value, count), length += count;

    c_bitreader bits(out.bytes());
    bits.read(1);
    levels_t levels;
    const auto note = [&](size_t position, level_t level) { levels.push_back({position, level.value()}); };
    // Levels may have been noted before the reader meets an error; they are dropped with the whole
    // block.
    if (!read_coefficients<Standard, Kind>(bits, {.intra_vlc_format = intra_vlc_format}, note)) return std::nullopt;
    // An accepted block must end exactly behind its end code, since the next one begins there.
    EXPECT_EQ(bits.bits_consumed(), length);
    return levels;
}

using enum standard_e;
using enum block_kind_e;
constexpr std::pair<int, int> ESCAPE = {1, 6}, END = {0b10, 2};

TEST(Coefficients, EveryCodeIsReadWithEitherSign) {
    for (const bool b15 : {false, true}) {
        const vlc_code_t end = b15 ? B15_END_OF_BLOCK : B14_END_OF_BLOCK;
        for (const run_level_code_t& code :
             with_long_codes(b15 ? std::span<const run_level_code_t>(B15_SHORT_CODES) : B14_SHORT_CODES))
            for (const int sign : {0, 1})
                EXPECT_EQ(
                    (read_block<MPEG2, INTRA>({{code.bits, code.length}, {sign, 1}, {end.bits, end.length}}, b15)),
                    (levels_t{{code.run + 1, sign ? -code.level : code.level}}));
    }
}

TEST(Coefficients, ANonIntraBlockBeginsWithTheShortCodeAndIgnoresIntraVlcFormat) {
    // At the start of a non-intra block 10 is a level of 1 with a positive sign; from the second
    // code on it ends the block. Setting the format flag changes nothing.
    EXPECT_EQ((read_block<MPEG2, NON_INTRA>({{0b10, 2}, END}, true)), (levels_t{{0, 1}}));
    // The first coefficient needs two bits with its sign, the same one later needs three, as 11
    // and a sign.
    EXPECT_EQ((read_block<MPEG2, NON_INTRA>({{0b11, 2}, {0b111, 3}, END})), (levels_t{{0, -1}, {1, -1}}));
    EXPECT_EQ((read_block<MPEG2, NON_INTRA>({{0b0110, 4}, END})), (levels_t{{1, 1}}));
}

TEST(Coefficients, EscapesHaveTheFormOfTheirStandard) {
    // In MPEG-2 a run of 6 bits is followed by a level of 12 bits in two's complement.
    EXPECT_EQ((read_block<MPEG2, NON_INTRA>({ESCAPE, {63, 6}, {-2048, 12}, END})), (levels_t{{63, -2048}}));
    EXPECT_EQ((read_block<MPEG1, INTRA>({ESCAPE, {2, 6}, {-127, 8}, END})), (levels_t{{3, -127}}));
    // In MPEG-1 the level has 8 bits, unless these are 0x00 or 0x80, which announce 8 more. So
    // 0x00FF is 255, and 0x807F is 127 - 256 = -129.
    EXPECT_EQ((read_block<MPEG1, INTRA>({ESCAPE, {0, 6}, {0x00FF, 16}, END})), (levels_t{{1, 255}}));
    EXPECT_EQ((read_block<MPEG1, INTRA>({ESCAPE, {0, 6}, {0x807F, 16}, END})), (levels_t{{1, -129}}));
}

TEST(Coefficients, TwelveZerosOrARunBeyondTheBlockAreRefused) {
    // Eight ones follow the zeros, so the refusal is due to the code and not to a lack of bits.
    EXPECT_FALSE((read_block<MPEG2, INTRA>({{0, 12}, {-1, 8}})));
    EXPECT_FALSE((read_block<MPEG2, NON_INTRA>({{0, 12}, {-1, 8}})));
    // In an intra block a run of 63 leads to position 1 + 63 = 64, one too far. In a non-intra
    // block it reaches 63, and it takes the further coefficient of the next case to leave the
    // block.
    EXPECT_FALSE((read_block<MPEG2, INTRA>({ESCAPE, {63, 6}, {1, 12}, END})));
    EXPECT_FALSE((read_block<MPEG2, NON_INTRA>({ESCAPE, {63, 6}, {1, 12}, {0b110, 3}, END})));
}

TEST(Coefficients, AreDequantisedTowardsZeroAndSaturated) {
    // A level is a magnitude with a sign of 0 or -1, and the second argument is weight times
    // scale. Here 3 * 38 / 16 = 7.125 is cut to 7 before the sign is applied.
    EXPECT_EQ((dequantise<MPEG2, INTRA>({3, -1}, 19 * 2)), -7);
    EXPECT_EQ((dequantise<MPEG2, INTRA>({2048, -1}, 16 * 2)), -2048);
    // For non-intra blocks (2 * 1 + 1) * 28560 / 32 is about 2677, which is limited to 2047. The
    // added 1 must not turn a level of 0 into a coefficient, as the next line checks.
    EXPECT_EQ((dequantise<MPEG2, NON_INTRA>({1, 0}, 255 * 112)), 2047);
    EXPECT_EQ((dequantise<MPEG2, NON_INTRA>({0, 0}, 255 * 112)), 0);

    // MPEG-1 makes even results odd, towards zero: 3 * 32 / 16 = 6 becomes 5.
    EXPECT_EQ((dequantise<MPEG1, INTRA>({3, 0}, 16 * 2)), 5);
    EXPECT_EQ((dequantise<MPEG1, NON_INTRA>({1, -1}, 16 * 4)), -5);
    // The limit is applied last, or else the even -2048 would have been made odd.
    EXPECT_EQ((dequantise<MPEG1, INTRA>({255, -1}, 255 * 62)), -2048);
    // Zero is not made odd.
    EXPECT_EQ((dequantise<MPEG1, INTRA>({1, 0}, 1 * 2)), 0);
    EXPECT_EQ((dequantise<MPEG1, NON_INTRA>({1, -1}, 1 * 2)), 0);
}

TEST(MotionVectors, UnlistedCodesCountAsOneAndSumsWrapAround) {
    bit_writer out;
    // These ten bits are no listed motion code, so they count as magnitude 1, and the eleventh is
    // the sign.
    out.put(0b0000'0010'11'1, 11);
    out.put(0b0000'0011'00'0'11, 13);  // 16, with the residual 3
    c_bitreader bits(out.bytes());
    bits.refill();
    EXPECT_EQ(read_motion_delta(bits, 0), -1);
    // With two residual bits the delta is (16 - 1) * 4 + 3 + 1 = 64.
    EXPECT_EQ(read_motion_delta(bits, 2), 64);
    EXPECT_EQ(bits.bits_consumed(), 24);
    // With no residual bits the range is -16 to 15, so 17 wraps to 17 - 32 = -15. With two it is
    // -64 to 63, and -65 wraps to 63.
    EXPECT_EQ(wrap_component(15 + 2, 0), -15);
    EXPECT_EQ(wrap_component(-64 - 1, 2), 63);
}

}  // namespace
}  // namespace mp2vdec::test
