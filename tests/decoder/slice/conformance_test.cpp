// Whole streams through the public interface, against the pictures of an independent decoder (see data/make_streams).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <thread>

#include "support/random_slices.h"
#include "support/random_stream.h"
#include "support/test_decoder.h"

namespace mp2vdec::test {
namespace {

using pictures_t = std::vector<decoded_picture_t>;

// Holds for a picture that was neither skipped nor damaged and whose status reports no error.
// Streams expected to be whole must give nothing else.
bool is_sound(const decoded_picture_t& picture) {
    return !picture.skipped() && !picture.damaged() && !(picture.status & MP2VDEC_STATUS_ERROR);
}

// Joins the planes as Y, Cb, Cr, picture after picture, which is the layout of the .yuv files they
// are compared with.
bytes_t all_samples(const pictures_t& pictures) {
    bytes_t samples;
    for (const decoded_picture_t& picture : pictures) {
        for (const plane_t* plane : {&picture.y, &picture.cb, &picture.cr}) {
            samples.insert(samples.end(), plane->samples.begin(), plane->samples.end());
        }
    }
    return samples;
}

// Serves both as a measured error and as the limit it is held against.
struct deviation_t {
    int peak = 0;
    double mean_square = 0;
};

// Reads as many samples as expected has, so actual must be at least that long; the caller asserts
// equal sizes first. Two empty arrays give no error.
deviation_t error_between(const bytes_t& actual, const bytes_t& expected) {
    deviation_t error;
    for (size_t index = 0; index < expected.size(); ++index) {
        const int difference = actual[index] - expected[index];
        error.peak = std::max(error.peak, std::abs(difference));
        // Each square is divided before it is added, so the sum is already the mean: one
        // difference of 2 among 100 samples adds 4 / 100 = 0.04.
        error.mean_square += difference * difference / static_cast<double>(expected.size());
    }
    return error;
}

// Takes the decoder's default setup as the standard and compares every other setup with it. This
// shows that results agree with each other, not that they are right, which needs separate
// expectations.
void expect_same_pictures_however_decoded(const bytes_t& stream) {
    // Pushes of 1 and 3 bytes are shorter than a four-byte start code, so codes get split between
    // pushes. Both threading modes run with few and with many workers, and small pushes are
    // combined with threads as well.
    const decoder_setup_t setups[] = {
        {.push_size = 1},
        {.push_size = 3},
        {.push_size = 188},
        {.threads = 3, .threading_mode = MP2VDEC_THREADING_PICTURES, .push_size = 7},
        {.threads = 32, .threading_mode = MP2VDEC_THREADING_PICTURES},
        {.threads = 3, .threading_mode = MP2VDEC_THREADING_SLICES, .push_size = 7},
        {.threads = 32, .threading_mode = MP2VDEC_THREADING_SLICES},
    };
    const pictures_t expected = decode(stream);
    // Without this, a decoder that gave no pictures at all would agree with itself in every setup.
    ASSERT_FALSE(expected.empty());
    EXPECT_TRUE(std::ranges::all_of(expected, is_sound));
    for (const decoder_setup_t& setup : setups) {
        EXPECT_TRUE(decode(stream, setup) == expected)
            << setup.threads << " threads in mode " << setup.threading_mode << ", pushes of " << setup.push_size;
    }
}

// "noise_422.m2v" becomes "noise_422", and a name without a dot is returned whole. The stem finds
// the matching .yuv file and also names the test, where a dot is not allowed.
std::string stem_of(const std::string& file) { return file.substr(0, file.find('.')); }

class Conformance : public testing::TestWithParam<const char*> {};

// IEEE 1180 lets an inverse DCT be off by one, with a mean square error of 0.02, and prediction carries that on from
// picture to picture. Two floating-point transforms differ only where a residual lies halfway between two integers.
TEST_P(Conformance, GivesTheIndependentDecodersPicturesWithEitherInverseDct) {
    // The integer transform may be off by 2 at any sample and by 0.05 in the mean square; the
    // floating-point one is held to 1 and a tenth of that mean.
    const struct {
        uint32_t option;
        deviation_t limit;
    } transforms[] = {{0, {2, 0.05}}, {MP2VDEC_OPT_REFERENCE_IDCT, {1, 0.005}}};

    const bytes_t expected = read_test_data(stem_of(GetParam()) + ".yuv");
    for (const auto& [option, limit] : transforms) {
        SCOPED_TRACE(option ? "floating point" : "integer");
        // Display order is asked for because the expected file is compared sample by sample, and
        // pictures in another order would count as errors.
        const bytes_t actual =
            all_samples(decode(read_test_data(GetParam()), {.options = MP2VDEC_OPT_DISPLAY_ORDER | option}));
        // Must stop the test here, since error_between() indexes both arrays by the expected
        // length.
        ASSERT_EQ(actual.size(), expected.size());
        const deviation_t error = error_between(actual, expected);
        EXPECT_LE(error.peak, limit.peak);
        EXPECT_LE(error.mean_square, limit.mean_square);
    }
}

TEST_P(Conformance, GivesTheSamePicturesAtEveryPushSizeAndThreading) {
    expect_same_pictures_however_decoded(read_test_data(GetParam()));
}

// Each stream listed here runs through both tests above, so it needs a .yuv file of the same stem
// among the test data.
INSTANTIATE_TEST_SUITE_P(Streams, Conformance,
                         testing::Values("pattern_mpeg1.m1v", "pattern_odd_size.m2v", "pattern_interlaced.m2v",
                                         "pattern_422.m2v", "noise_mpeg1.m1v", "noise_full_pel.m1v", "noise_frames.m2v",
                                         "noise_fields.m2v", "noise_mixed.m2v", "noise_422.m2v", "noise_444.m2v",
                                         "noise_wide.m2v", "coefficient_codes.m2v"),
                         [](const auto& stream) { return stem_of(stream.param); });

// Each picture as the decoder's own planes and as BGRA, which the colour engine makes on threads of its own.
std::vector<std::pair<decoded_picture_t, bytes_t>> decode_and_deliver(const bytes_t& stream,
                                                                      const decoder_setup_t& setup) {
    test_decoder decoder(setup);
    std::vector<std::pair<decoded_picture_t, bytes_t>> pictures;
    decoder.play(stream, [&](uint32_t status) {
        if (!(status & MP2VDEC_STATUS_FRAME_DECODED)) return;
        decoded_picture_t picture = decoder.output_picture(status);
        // Starting the product with a size_t keeps it from being worked out in 32 bits.
        bytes_t bgra(size_t{4} * picture.y.width * picture.y.height);
        mp2vdec_frame_t frame{.width = picture.y.width,
                              .height = picture.y.height,
                              .fourcc = MP2VDEC_FOURCC('B', 'G', 'R', 'A'),
                              .planes = {bgra.data()},
                              .strides = {static_cast<int32_t>(4 * picture.y.width)},
                              .range_mode = MP2VDEC_RANGE_SHORT_TO_FULL};
        // The frame only points at the pixels in bgra, so the call has to come before bgra is
        // moved into the result.
        EXPECT_EQ(decoder.control(MP2VDEC_CMD_GET_FRAME, 0, frame), MP2VDEC_OK);
        pictures.emplace_back(std::move(picture), std::move(bgra));
    });
    return pictures;
}

// As in a host that plays several streams: each decoder on a thread of the host's, with workers of its own.
TEST(Decoders, SeveralAtOnceGiveWhatEachGivesAlone) {
    const char* const names[] = {"noise_fields.m2v", "noise_mixed.m2v", "noise_422.m2v", "noise_mpeg1.m1v"};
    std::vector<bytes_t> streams;
    // Sized before the threads start, so each writes to an element of its own and the vector never
    // moves; no lock is needed.
    std::vector<std::vector<std::pair<decoded_picture_t, bytes_t>>> alone, together(std::size(names));
    for (const char* name : names) {
        streams.push_back(read_test_data(name));
        alone.push_back(decode_and_deliver(streams.back(), {}));
    }
    std::vector<std::thread> hosts;
    for (size_t index = 0; index < streams.size(); ++index) {
        // Even streams are decoded with picture threading and odd ones with slice threading, so
        // both modes run side by side.
        const uint32_t mode = index % 2 ? MP2VDEC_THREADING_SLICES : MP2VDEC_THREADING_PICTURES;
        // The index and mode are copied because they end with each pass of the loop. What is
        // captured by reference lives until after the joins.
        hosts.emplace_back([&, index, mode] {
            // Four rounds keep the decoders overlapping although the streams differ in length.
            // Each round replaces the result, so the last one is compared.
            for (int round = 0; round < 4; ++round)
                together[index] = decode_and_deliver(streams[index], {.threads = 6, .threading_mode = mode});
        });
    }
    // All threads must have finished before their results are read.
    for (std::thread& host : hosts) host.join();
    for (size_t index = 0; index < streams.size(); ++index) {
        SCOPED_TRACE(names[index]);
        ASSERT_FALSE(alone[index].empty());
        EXPECT_TRUE(together[index] == alone[index]);
    }
}

// Enough rows, and an odd number of field rows, for a worker to catch up with the one decoding its reference.
TEST(WrittenStream, FieldsAndFramesThatPredictFromEachOtherDoNotDependOnThreading) {
    // A height of 224 is 14 rows of macroblocks, so each field has 7. Every seed gives another
    // stream with the same sequence of picture types.
    for (uint32_t seed = 1; seed <= 4; ++seed) {
        SCOPED_TRACE(seed);
        expect_same_pictures_however_decoded(
            random_stream({seed, {.width = 64, .height = 224, .progressive = false}, "iPpBbpPbBIpp"}));
    }
}

// ISO/IEC 11172-2 2.4.4.1: a block with nothing but its DC coefficient is flat at that value.
TEST(WrittenStream, DcPicturesAreFlatInEveryBlock) {
    stream_writer out;
    // 32 x 16 samples are two macroblocks, each with four luma blocks, then Cb, then Cr.
    out.sequence({.mpeg2 = false, .width = 32, .height = 16}).gop().picture({.type = coding_e::D}).slice();
    out.macroblock({.intra = true, .blocks = {{10}, {255}, {0}, {40}, {50}, {60}}});
    out.macroblock({.intra = true, .blocks = {{41}, {41}, {200}, {7}, {250}, {3}}});
    out.flat_picture({.type = coding_e::D, .temporal_reference = 1}, {.luma = 77}).sequence_end();

    // Builds the expected plane from one value for each 8 x 8 block, given row by row. With four
    // blocks across, sample (17, 9) takes value 9 / 8 * 4 + 17 / 8 = 6.
    const auto flat_blocks = [](uint32_t across, const bytes_t& values) {
        plane_t plane{8 * across, static_cast<uint32_t>(8 * values.size() / across), {}};
        for (size_t y = 0; y < plane.height; ++y) {
            for (size_t x = 0; x < plane.width; ++x) plane.samples.push_back(values[y / 8 * across + x / 8]);
        }
        return plane;
    };
    const pictures_t pictures = decode(out.bytes());
    ASSERT_EQ(pictures.size(), 2u);
    // A row of blocks crosses both macroblocks: the top one has blocks 0 and 1 of the first and
    // then of the second, 10, 255, 41, 41, and the bottom one has blocks 2 and 3 of each.
    EXPECT_EQ(pictures[0].y, flat_blocks(4, {10, 255, 41, 41, 0, 40, 200, 7}));
    EXPECT_EQ(pictures[0].cb, flat_blocks(2, {50, 250}));
    EXPECT_EQ(pictures[0].cr, flat_blocks(2, {60, 3}));
    EXPECT_EQ(pictures[1].y, flat_blocks(4, bytes_t(8, 77)));
    expect_same_pictures_however_decoded(out.bytes());
}

TEST(WrittenStream, SkippedMacroblocksOfAFullPelBPictureRepeatTheWholeVectors) {
    // Writes the same movement in two ways. With full-pel vectors the unit is 1 and two
    // macroblocks are skipped; with half-pel vectors every number is doubled, (3, 2) becoming (6,
    // 4), and the two macroblocks are written out.
    const auto stream = [](bool full_pel) {
        const sequence_fields_t sequence{.mpeg2 = false, .width = 64, .height = 32};
        const int unit = full_pel ? 1 : 2;
        const macroblock_fields_t moved{.forward = {{3 * unit, 2 * unit}}, .backward = {{unit, 5 * unit}}};
        const macroblock_fields_t still{.forward = {{0, 0}}};
        const f_codes_t f_codes{.full_pel = full_pel};

        // The same seed on each call gives both streams identical reference pictures, so a
        // difference can only come from the B picture.
        dice chance(1);
        stream_writer out;
        out.sequence(sequence);
        for (const picture_fields_t& reference : {picture_fields_t{}, {.type = coding_e::P}}) {
            write_random_slices(out.picture(reference), chance, sequence, reference, {});
        }
        out.picture({.type = coding_e::B, .f_codes = {f_codes, f_codes}}).slice().macroblock(moved);
        full_pel ? out.skip(2) : out.macroblock(moved).macroblock(moved);
        // One moved, two repeated, one still, three skipped and one still macroblock fill the 4 x
        // 2 picture exactly.
        return out.macroblock(still).skip(3).macroblock(still).sequence_end().bytes();
    };
    const pictures_t pictures = decode(stream(true));
    ASSERT_EQ(pictures.size(), 3u);
    EXPECT_TRUE(is_sound(pictures[1]));
    EXPECT_TRUE(pictures == decode(stream(false)));
}

// The same macroblocks in a picture of 176 rows, whose slices count them with slice_vertical_position_extension, and in
// one of 175, whose slices use every start code.
TEST(WrittenStream, ATallPictureBeginsLikeAShorterOne) {
    const bytes_t tall = dense_stream({.width = 16, .height = 2816}, 1);
    const plane_t shorter = decode(dense_stream({.width = 16, .height = 2800}, 1)).at(0).y;
    // At a width of 16, the first 16 * 2800 samples are the upper 2800 rows; the tall picture has
    // one more row of macroblocks below. The span looks into a temporary that lasts only until the
    // end of this statement.
    EXPECT_TRUE(std::ranges::equal(shorter.samples, std::span(decode(tall).at(0).y.samples).first(16 * 2800)));
    expect_same_pictures_however_decoded(tall);
}

// Such a stream begins wherever a recording was cut.
TEST(WrittenStream, PredictsGreyWithoutAReferenceWhateverTheBuffersHeld) {
    for (const sampling_e sampling : {sampling_e::YUV420, sampling_e::YUV422, sampling_e::YUV444}) {
        const sequence_fields_t sequence{.sampling = sampling, .progressive = false};
        stream_writer out;
        // Fills the buffers with random pictures first, so that leftovers would show up in the
        // prediction.
        out.append(random_stream({1, sequence}));
        // Ending the sequence keeps the field pictures that follow from using this P frame as
        // their reference.
        out.sequence(sequence).copied_picture({.type = coding_e::P}).sequence_end();
        out.sequence(sequence).copied_picture({.type = coding_e::P, .structure = structure_e::TOP_FIELD});
        out.copied_picture({.type = coding_e::P, .structure = structure_e::BOTTOM_FIELD}).sequence_end();

        const pictures_t pictures = decode(out.bytes());
        ASSERT_EQ(pictures.size(), 8u);
        // The last two of the eight pictures are the P frame and the pair of P fields. They are
        // delivered, but marked as damaged.
        EXPECT_TRUE(pictures[6].damaged() && pictures[7].damaged());
        const bytes_t samples = all_samples({pictures[6], pictures[7]});
        EXPECT_EQ(samples, bytes_t(samples.size(), 128));
    }
}

TEST(WrittenStream, OneSliceOf600KilobytesGivesTheSamePictureAsManySmallOnes) {
    const sequence_fields_t sequence{.mpeg2 = false, .width = 512, .height = 336};
    // The second argument is the number of macroblocks in a slice: here all 32 * 21 = 672, against
    // 4 in the stream it is compared with.
    const bytes_t one_slice = dense_stream(sequence, sequence.mb_width() * sequence.mb_height());
    // Makes sure the slice really is this large, since a smaller one would pass without testing
    // the case.
    ASSERT_GT(one_slice.size(), 600u * 1024);

    EXPECT_TRUE(decode(one_slice) == decode(dense_stream(sequence, 4)));
    expect_same_pictures_however_decoded(one_slice);
}

}  // namespace
}  // namespace mp2vdec::test
