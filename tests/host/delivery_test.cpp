/*
 * Checks how a decoded picture reaches the host's buffers: cropping, single fields, level and
 * colour conversion, overlays, pixel formats and memory use. The fixture decodes a textured stream
 * before each test and keeps its first picture in picture_ as the reference; deliver() asks the
 * decoder for a picture on a fresh planar canvas, and expect_window() compares that canvas with a
 * rectangle of the reference. Options and a crop set on decoder_ stay in force for later
 * deliveries, so the order of calls within a test matters. The decoder's allocations go through
 * host_, which can count or refuse them.
 */
#include <gmock/gmock.h>

#include <cstring>

#include "colour/format/fourcc.h"
#include "support/counting_host.h"
#include "support/planar_canvas.h"
#include "support/stream_writer.h"
#include "support/test_decoder.h"

namespace mp2vdec::test {
namespace {

using testing::Each;
using testing::ElementsAre;

// Both are multiples of 16, so the picture is exactly 13 by 4 macroblocks.
constexpr uint32_t WIDTH = 208, HEIGHT = 64;
constexpr uint32_t ALL_BURN_IN = 0x1E000;

// An interlaced picture in which neighbouring lines, columns and planes all differ.
bytes_t textured_stream(sampling_e sampling = sampling_e::YUV420) {
    const sequence_fields_t sequence{.width = WIDTH, .height = HEIGHT, .sampling = sampling, .progressive = false};
    stream_writer out;
    // The one piece of user data here is what the request records are later expected to report as
    // a count of 1.
    out.sequence(sequence).gop().picture({.progressive_frame = false}).user_data("note");
    int count = 0;
    for (int row = 0; row < sequence.mb_height(); ++row) {
        out.slice({.row = row, .quantiser_code = 4});
        for (int column = 0; column < sequence.mb_width(); ++column) {
            macroblock_fields_t macroblock{.intra = true};
            // The DC levels run from 60 to 189: the first four blocks get 97, 134, 171 and 78. As
            // 37 and 130 share no factor, a level returns only after 130 blocks, and the two
            // coefficients add variation within a block.
            for (int block = 0; block < sequence.blocks_per_macroblock(); ++block)
                macroblock.blocks.push_back({.dc = 60 + ++count * 37 % 130, .coefficients = {{0, 9}, {0, -12}}});
            out.macroblock(macroblock);
        }
    }
    return out.bytes();
}

// Every `step`-th line of a rectangle.
plane_t window(const plane_t& plane, uint32_t left, uint32_t top, const plane_t& size, uint32_t step = 1) {
    // Only the dimensions of `size` are used, not its samples. The caller must keep the rectangle,
    // with its skipped lines, inside the plane.
    return copy_plane(&plane.samples[top * plane.width + left], ptrdiff_t{plane.width} * step, size.width, size.height);
}

class Delivery : public testing::Test {
protected:
    void SetUp() override { load(textured_stream()); }
    void load(const bytes_t& stream) { picture_ = decoder_.decode(stream).at(0); }

    // The frame is taken by value, so whatever the decoder writes into it is lost. Tests that read
    // the frame back call control() themselves.
    uint32_t get(mp2vdec_frame_t frame, uint32_t value = 0) {
        return decoder_.control(MP2VDEC_CMD_GET_FRAME, value, frame);
    }
    planar_canvas_t deliver(uint32_t width, uint32_t height, uint32_t value = 0, uint32_t range_mode = 0) {
        // Equal plane heights mean that chroma is not halved vertically, so the canvas is then
        // given full-height chroma as well.
        planar_canvas_t canvas(width, height, 0, picture_.cb.height == picture_.y.height);
        EXPECT_EQ(get(canvas.frame(range_mode), value), MP2VDEC_OK);
        return canvas;
    }
    // The first pixel as red, green and blue at full range.
    std::array<uint8_t, 3> first_pixel() {
        bytes_t pixels(32 * 32 * 3);
        EXPECT_EQ(get({32, 32, make_fourcc("RGB3"), 0, {pixels.data()}, {32 * 3}, {}, {}, MP2VDEC_RANGE_SHORT_TO_FULL}),
                  0u);
        return {pixels[0], pixels[1], pixels[2]};
    }
    void set_options(uint32_t options) { decoder_.control(MP2VDEC_CMD_SET_OPTIONS, options); }
    void set_crop(mp2vdec_crop_t crop) { decoder_.control(MP2VDEC_CMD_SET_CROP, 0, &crop, 8); }

    void expect_window(const planar_canvas_t& canvas, uint32_t left = 0, uint32_t top = 0, uint32_t step = 1) const {
        // Chroma rows follow the sampling: a top of 8 becomes 4 for 4:2:0 and stays 8 for 4:2:2.
        // Columns are simply halved, so this check does not suit 4:4:4.
        const uint32_t chroma_top = top * picture_.cb.height / picture_.y.height;
        EXPECT_EQ(canvas.y, window(picture_.y, left, top, canvas.y, step));
        EXPECT_EQ(canvas.cb, window(picture_.cb, left / 2, chroma_top, canvas.cb, step));
        EXPECT_EQ(canvas.cr, window(picture_.cr, left / 2, chroma_top, canvas.cr, step));
    }

    // Declared before the decoder so that it is destroyed after it, since the decoder calls back
    // into it.
    counting_host host_;
    test_decoder decoder_{{.callbacks = host_.callbacks()}};
    decoded_picture_t picture_;
};

TEST_F(Delivery, CopiesTheWholePictureItsTopOrItsCrop) {
    for (const sampling_e sampling : {sampling_e::YUV420, sampling_e::YUV422}) {
        load(textured_stream(sampling));
        set_crop({8, 0, 40, 100});  // a zero switches cropping off
        expect_window(deliver(WIDTH, HEIGHT));
        // A canvas that is only shorter than the picture receives the top lines unscaled.
        expect_window(deliver(WIDTH, 20));
        set_crop({8, 16, 40, 100});
        expect_window(deliver(84, 32), 16, 8);
        // Edges beyond the picture are clamped to it, and the size is rounded down to even: 208 -
        // 5 = 203 gives 202 columns, and 64 - 3 = 61 gives 60 lines.
        set_crop({3, 5, 0xFFFFFFFF, 5000});
        expect_window(deliver(WIDTH - 6, HEIGHT - 4), 5, 3);
    }
}

TEST_F(Delivery, RefusesACropThatLeavesNothing) {
    planar_canvas_t canvas(WIDTH, HEIGHT);
    // In turn: no height, right edge left of the left one, top at the picture's end, and a width
    // of 1, which rounds down to 0.
    for (const mp2vdec_crop_t crop :
         {mp2vdec_crop_t{8, 8, 8, 40}, {8, 40, 40, 8}, {HEIGHT, 8, 900, 40}, {8, 8, 40, 9}}) {
        set_crop(crop);
        EXPECT_EQ(get(canvas.frame()), MP2VDEC_FAILED);
        // Set at the end of the turn, so the first crop is refused without burn-in and the other
        // three with it.
        set_options(ALL_BURN_IN);
    }
}

TEST_F(Delivery, GivesTheEvenRowsAsOneField) {
    expect_window(deliver(WIDTH, HEIGHT / 2, MP2VDEC_GET_ONE_FIELD), 0, 0, 2);
    const planar_canvas_t stretched = deliver(WIDTH, HEIGHT, MP2VDEC_GET_ONE_FIELD);
    // Passed directly instead of through get(), because the planes, strides and height that the
    // decoder fills in are read afterwards. The height stays that of the whole picture although
    // the field has half as many rows.
    mp2vdec_frame_t native{};
    decoder_.control(MP2VDEC_CMD_GET_FRAME, MP2VDEC_GET_ONE_FIELD, native);
    EXPECT_EQ(native.height, HEIGHT);
    EXPECT_EQ(copy_plane(native.planes[0], native.strides[0], WIDTH, HEIGHT / 2), deliver(WIDTH, HEIGHT / 2, 1).y);

    // With this option a plain request must give what the one-field flag gave above.
    set_options(MP2VDEC_OPT_SINGLE_FIELD);
    EXPECT_EQ(deliver(WIDTH, HEIGHT), stretched);
    EXPECT_EQ(decoder_.output_picture(0).cb, deliver(WIDTH, HEIGHT / 2).cb);
    set_crop({8, 16, 40, 100});
    expect_window(deliver(84, 16), 16, 8, 2);

    // The option and the crop are still set, and they must shape a frame filled during decoding in
    // the same way.
    planar_canvas_t automatic(84, 16);
    mp2vdec_frame_t frame = automatic.frame();
    decoder_.control(MP2VDEC_CMD_START_DECODING, 0, frame);
    decoder_.decode(textured_stream());
    expect_window(automatic, 16, 8, 2);
}

TEST_F(Delivery, TreatsTheFieldsAsTheCommandOrElseTheOptionWordSays) {
    stream_writer out;
    out.sequence({.width = WIDTH, .height = HEIGHT, .progressive = false});
    out.flat_picture({.structure = structure_e::TOP_FIELD}, {.luma = 40});
    load(out.flat_picture({.structure = structure_e::BOTTOM_FIELD}, {.luma = 200}).bytes());
    const struct {
        uint32_t option_word, value;
        int even_line, odd_line;
    } cases[] = {{0, 0, 40, 200},     {0x100, 0, 40, 40},       {0x300, 0, 200, 200}, {0x200, 0, 120, 120},
                 {0x800, 0, 200, 40}, {0x800, 0x300, 200, 200}, {0x900, 0, 40, 40},   {0x100, 0x400, 40, 200}};
    for (const auto& each : cases) {
        set_options(each.option_word);
        const plane_t luma = deliver(WIDTH, HEIGHT, each.value).y;
        EXPECT_THAT((std::array{luma.at(9, 20), luma.at(9, 21)}), ElementsAre(each.even_line, each.odd_line))
            << std::hex << each.option_word << ' ' << each.value;
    }
}

TEST_F(Delivery, ConvertsLevelsByTheRangeMode) {
    load(stream_writer().sequence().flat_picture({}, {.luma = 235}).bytes());
    // Mode 1 squeezes full range into short: 16 + 235 * 219 / 255 is about 218, and one level of
    // rounding is allowed. Mode 3 stretches short to full: (235 - 16) * 255 / 219 = 255. The
    // others must keep 235 exactly.
    const int expected[] = {235, 218, 235, 255, 235};
    for (uint32_t mode = 0; mode < std::size(expected); ++mode)
        EXPECT_NEAR(deliver(32, 32, 0, mode).y.at(0, 0), expected[mode], mode == 1) << mode;
}

// Y 81, Cb 90, Cr 240 is BT.601's red, which BT.709's equations make 255, 24, 0.
TEST_F(Delivery, TakesItsColoursFromTheOverrideTheStreamOrBt709) {
    const flat_colour_t red{.luma = 81, .cb = 90, .cr = 240};
    load(stream_writer().sequence().flat_picture({}, red).bytes());
    // Green is the channel to look at, since this colour gives full red and no blue under either
    // standard.
    EXPECT_NEAR(first_pixel()[1], 24, 2);
    load(stream_writer().sequence().sequence_display_extension({.colour = {{5, 5, 5}}}).flat_picture({}, red).bytes());
    EXPECT_NEAR(first_pixel()[1], 0, 1);

    // These two weights are BT.709's, so green returns to 24 although the stream still names
    // BT.601.
    ucc_color_description_t colour{.primaries = -1, .transfer = -1, .matrix = 256, .kyr = 0.2126f, .kyb = 0.0722f};
    EXPECT_EQ(decoder_.control(MP2VDEC_CMD_SET_COLOR_DESCRIPTION_ALT, 0, colour), MP2VDEC_OK);
    // The refused record must leave the earlier override in place, which the unchanged green
    // confirms.
    colour = {.primaries = -1, .transfer = -1, .matrix = -1, .has_mastering_display = 1};
    EXPECT_EQ(decoder_.control(MP2VDEC_CMD_SET_COLOR_DESCRIPTION, 0, colour), MP2VDEC_FAILED);
    EXPECT_NEAR(first_pixel()[1], 24, 2);
}

// Every buffer has held a BT.601 picture before the one that names no colours, which is then BT.709.
TEST_F(Delivery, TakesNoColoursFromThePictureThatABufferHeldBefore) {
    const flat_colour_t red{.luma = 81, .cb = 90, .cr = 240};
    stream_writer described;
    described.sequence().sequence_display_extension({.colour = {{5, 5, 5}}});
    for (int picture = 0; picture < 6; ++picture) described.flat_picture({}, red);
    load(described.bytes());
    // Shows that the described colours were in force before the next stream, which runs on the
    // same decoder without a reset.
    EXPECT_NEAR(first_pixel()[1], 0, 1);
    load(stream_writer().sequence().flat_picture({}, red).bytes());
    EXPECT_NEAR(first_pixel()[1], 24, 2);
}

TEST_F(Delivery, BurnsIntoACopyAndChangesNothingButTheGlyphs) {
    for (uint32_t range_mode = 0; range_mode < 4; ++range_mode) {
        // The previous turn left the time code on, so it is switched off before the plain copy is
        // made.
        set_options(0);
        const planar_canvas_t plain = deliver(WIDTH, HEIGHT, 0, range_mode);
        set_options(MP2VDEC_OPT_SHOW_TIME_CODE);
        planar_canvas_t burnt = deliver(WIDTH, HEIGHT, 0, range_mode);
        EXPECT_NE(burnt, plain);
        for (uint32_t y = 8; y < 20; ++y) {
            for (uint32_t x = 8; x < 96; ++x) {
                burnt.y.samples[y * WIDTH + x] = plain.y.at(x, y);
                burnt.cb.samples[y / 2 * WIDTH / 2 + x / 2] = plain.cb.at(x / 2, y / 2);
                burnt.cr.samples[y / 2 * WIDTH / 2 + x / 2] = plain.cr.at(x / 2, y / 2);
            }
        }
        EXPECT_EQ(burnt, plain);
    }
    // The decoder's own picture must still equal the one kept at the start, which would fail if
    // the glyphs had been drawn into it.
    EXPECT_EQ(decoder_.output_picture(picture_.status), picture_);
}

TEST_F(Delivery, TakesAllFourFormsOfRequest) {
    planar_canvas_t canvases[] = {{WIDTH, HEIGHT}, {WIDTH, HEIGHT}, {WIDTH, HEIGHT}};
    mp2vdec_user_data_t user_data[2] = {};
    mp2vdec_user_data_request_t with_user_data{.frame = canvases[0].frame(), .user_data = &user_data[0]};
    // The 9 is there to be overwritten; the decoder must put the picture's own number, 0, in its
    // place.
    mp2vdec_numbered_request_t numbered{.frame = canvases[1].frame(), .user_data = &user_data[1], .picture_number = 9};
    mp2vdec_frame_t frame = canvases[2].frame();
    const uint8_t bitmap[] = {0}, colours[8] = {}, contrasts[8] = {15};
    const mp2vdec_subpicture_t dot{bitmap, {{1, 2, 3}}, colours, contrasts, 0, 0, 1, 1};
    mp2vdec_subpicture_request_t with_subpicture{.frame = nullptr, .subpicture = &dot};

    EXPECT_EQ(decoder_.control(MP2VDEC_CMD_GET_FRAME, 0, with_user_data), MP2VDEC_OK);
    EXPECT_EQ(decoder_.control(MP2VDEC_CMD_GET_FRAME, 0, numbered), MP2VDEC_OK);
    EXPECT_EQ(decoder_.control(MP2VDEC_CMD_GET_FRAME, 0, with_subpicture), MP2VDEC_FAILED);
    with_subpicture.frame = &frame;
    EXPECT_EQ(decoder_.control(MP2VDEC_CMD_GET_FRAME, 0, with_subpicture), MP2VDEC_OK);

    expect_window(canvases[0]);
    expect_window(canvases[1]);
    EXPECT_THAT(user_data, Each(testing::Field(&mp2vdec_user_data_t::count, 1u)));
    EXPECT_EQ(numbered.picture_number, 0u);
    // The opaque dot covers one pixel. Its colour entry 1, 2, 3 lands as Y, Cr, Cb, in that order,
    // so the same change is made by hand to a plain delivery before comparing.
    canvases[0].y.samples[0] = 1, canvases[0].cr.samples[0] = 2, canvases[0].cb.samples[0] = 3;
    EXPECT_EQ(canvases[2], canvases[0]);
}

TEST_F(Delivery, Gives444OnlyAsItsOwnPlanes) {
    load(textured_stream(sampling_e::YUV444));
    EXPECT_EQ(picture_.cb.width, WIDTH);
    // This canvas has subsampled chroma, which a 4:4:4 picture must not be converted to, whether
    // or not burn-in is on.
    planar_canvas_t canvas(WIDTH, HEIGHT);
    for (const uint32_t options : {0u, ALL_BURN_IN}) {
        set_options(options);
        EXPECT_EQ(get(canvas.frame()), MP2VDEC_FAILED);
    }
}

TEST_F(Delivery, HandsItsPlanesToTheExternalCallback) {
    struct receiver_t : mp2vdec_external_planes_t {
        plane_t cr;
        std::vector<uint32_t> formats_and_modes;
    } receiver{};
    // A lambda used as a plain function pointer cannot capture, so its results go through the
    // record. The downcast is valid because the frame points at the receiver_t itself.
    receiver.callback = [](mp2vdec_frame_t* frame, uint8_t** planes, int32_t* strides, uint32_t chroma_format,
                           uint32_t field_mode, uint32_t cpu_flags) {
        auto& self = static_cast<receiver_t&>(*frame->external_planes);
        self.cr = copy_plane(planes[1], strides[1], WIDTH / 2, HEIGHT / 2);
        self.formats_and_modes.insert(self.formats_and_modes.end(), {chroma_format, field_mode});
        EXPECT_TRUE(cpu_flags & 0x2000);
    };
    EXPECT_EQ(get({.fourcc = make_fourcc("EXTP")}), MP2VDEC_OK);
    // The second option word changes the reported field mode from 1 to 2 but not the samples: the
    // plane must arrive as decoded. Index 1 of the planes is Cr.
    for (const uint32_t options : {0, 0x202}) {
        set_options(options);
        EXPECT_EQ(get({.fourcc = make_fourcc("EXTP"), .external_planes = &receiver}), MP2VDEC_OK);
        EXPECT_EQ(receiver.cr, picture_.cr);
    }
    EXPECT_THAT(receiver.formats_and_modes, ElementsAre(1, 1, 1, 2));
}

TEST_F(Delivery, FillsTheAutomaticFrameButNeverAReferencePicture) {
    planar_canvas_t canvas(WIDTH, HEIGHT);
    mp2vdec_frame_t frame = canvas.frame();
    decoder_.control(MP2VDEC_CMD_START_DECODING, 0, frame);
    load(textured_stream());
    expect_window(canvas);

    // A native frame is given no buffers of its own. If an automatic delivery wrote into a picture
    // still used for prediction, the three B pictures predicted from it would differ from those of
    // the separate decode below.
    frame = {.width = 32, .height = 32, .fourcc = MP2VDEC_FOURCC_NATIVE};
    decoder_.control(MP2VDEC_CMD_RESET);
    decoder_.control(MP2VDEC_CMD_START_DECODING, 0, frame);
    stream_writer out;
    out.sequence().flat_picture({}, {.luma = 10}).flat_picture({.type = coding_e::P}, {.luma = 90});
    for (int i = 0; i < 3; ++i) out.copied_picture({.type = coding_e::B});
    EXPECT_EQ(decoder_.decode(out.bytes()), decode(out.bytes()));
}

TEST_F(Delivery, FailsCleanlyWhicheverAllocationIsRefused) {
    set_options(ALL_BURN_IN);
    // Half width, range conversion and burn-in together make the delivery do more than copy.
    const planar_canvas_t expected = deliver(WIDTH / 2, HEIGHT, 0, MP2VDEC_RANGE_SHORT_TO_FULL);
    for (size_t refused = 0;; ++refused) {
        // A new decoder each time, so that no buffer from an earlier delivery spares it an
        // allocation. The refusal is armed only after decoding, so it falls on the delivery.
        test_decoder decoder({.options = ALL_BURN_IN, .callbacks = host_.callbacks()});
        decoder.decode(textured_stream());
        planar_canvas_t canvas(WIDTH / 2, HEIGHT);
        mp2vdec_frame_t frame = canvas.frame(MP2VDEC_RANGE_SHORT_TO_FULL);
        host_.refuse_allocation(refused);
        if (decoder.control(MP2VDEC_CMD_GET_FRAME, 0, frame) == MP2VDEC_OK) break;
        // After the failure, the same decoder must deliver the full result at the next request.
        ASSERT_EQ(decoder.control(MP2VDEC_CMD_GET_FRAME, 0, frame), MP2VDEC_OK);
        EXPECT_EQ(canvas, expected);
    }
    // The loop ends at the first delivery that succeeds straight away. This makes sure that it did
    // so because it needed no further allocation, not because it overlooked a refusal.
    EXPECT_FALSE(host_.has_refused());
}

TEST_F(Delivery, Of1080LinesAsBgraNeedsUnder24MiBAndNoMoreOnceUnderWay) {
    const bytes_t sequence = stream_writer()
                                 .sequence({.width = 1920, .height = 1080, .progressive = false})
                                 .flat_picture({.progressive_frame = false})
                                 .copied_picture({.type = coding_e::P, .progressive_frame = false})
                                 .copied_picture({.type = coding_e::B, .progressive_frame = false})
                                 .copied_picture({.type = coding_e::B, .progressive_frame = false})
                                 .bytes();
    bytes_t pixels(1920 * 1080 * 4);
    const auto deliver_bgra = [&](uint32_t) {
        EXPECT_EQ(get({1920, 1080, make_fourcc("BGRA"), 0, {pixels.data()}, {1920 * 4}}), MP2VDEC_OK);
    };
    // The first two rounds let the decoder acquire what it keeps; the next two must add no
    // allocation at all.
    for (int i = 0; i < 2; ++i) decoder_.push(sequence, deliver_bgra);
    const size_t allocations = host_.allocation_count();
    for (int i = 0; i < 2; ++i) decoder_.push(sequence, deliver_bgra);
    EXPECT_EQ(host_.allocation_count(), allocations);
    // The limit covers what the decoder gets through the callbacks; the 8,294,400 bytes of pixels
    // belong to the test. A 1920 by 1088 picture in 4:2:0 takes 3,133,440 bytes, so fewer than
    // nine would fit.
    EXPECT_LE(host_.peak_bytes(), 24u << 20);
}

TEST_F(Delivery, ReachesEveryFourccAndRefusesOthers) {
    for (const ucc_format_descriptor_t& format : ucc_fourcc_table()) {
        // Sixteen bytes per pixel on three planes of full height, so that one set of buffers can
        // serve the whole table of formats.
        constexpr int32_t STRIDE = WIDTH * 16;
        bytes_t planes[3];
        for (bytes_t& plane : planes) plane.resize(STRIDE * HEIGHT);
        EXPECT_EQ(get({WIDTH,
                       HEIGHT,
                       format.fourcc,
                       0,
                       {planes[0].data(), planes[1].data(), planes[2].data()},
                       {STRIDE, STRIDE, STRIDE}}),
                  MP2VDEC_OK)
            << format.name;
        EXPECT_THAT(planes[0], testing::Contains(testing::Ne(0))) << format.name;
    }
    EXPECT_EQ(ucc_fourcc_table().size(), 139u);
    EXPECT_THAT(host_.errors, testing::IsEmpty());
    EXPECT_EQ(get({WIDTH, HEIGHT, make_fourcc("NOPE")}), MP2VDEC_FAILED);
}

TEST_F(Delivery, TellsTheErrorCallbackWhatIsWrongWithABuffer) {
    // Neither planes nor strides are given, and the message must name the first plane's stride.
    EXPECT_EQ(get({WIDTH, HEIGHT, make_fourcc("BGRA")}), MP2VDEC_FAILED);
    EXPECT_THAT(host_.errors, testing::Contains("Zero plane[0] stride was given."));
}

}  // namespace
}  // namespace mp2vdec::test
