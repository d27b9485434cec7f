/*
 * Plays a script drawn from a fuzzer's input on a decoder: the bytes before the first sequence
 * header are read as choices, the rest is the stream. run() takes steps that push stream bytes,
 * give commands or ask for pictures, and ends with more of the stream and a drain. What the
 * decoder gives back is noted in seen_, so that the two runs of an input can be compared; both
 * must therefore draw the same choices, even where one skips a call. require_recovery() checks
 * that a sound stream still decodes as it should.
 */
#include "fuzz/scripted_host.h"

#include <iostream>

#include "support/random_stream.h"

namespace mp2vdec::test {
namespace {

// These keep a run short.
constexpr size_t LARGEST_BLOCK = 272 << 10;
// For all calls of push() together, not for each.
constexpr size_t MAX_PUSHED = 16 << 10;
constexpr int MAX_STEPS = 64;

std::span<const uint8_t> stream_of(std::span<const uint8_t> input) {
    constexpr uint8_t SEQUENCE_HEADER[] = {0, 0, 1, 0xB3};
    // Without a sequence header the stream is empty and all bytes are choices. Of 07 00 00 01 B3
    // 44, 07 is a choice and the last five bytes are the stream.
    return {std::search(input.begin(), input.end(), SEQUENCE_HEADER, std::end(SEQUENCE_HEADER)), input.end()};
}

picture_shape_t choose_shape(choices& choose) {
    picture_shape_t shape;
    shape.choose_format(choose);
    if (choose.toss()) shape.choose_size(choose);
    if (choose.toss()) shape.choose_storage(choose);
    return shape;
}

mp2vdec_frame_t describe(const test_picture& picture, uint32_t fourcc, uint32_t range_mode) {
    // Only the addresses of the planes are copied, so the picture has to outlive the frame.
    mp2vdec_frame_t frame{picture.frame.width, picture.frame.height, fourcc};
    std::ranges::copy(picture.frame.plane, frame.planes);
    std::ranges::copy(picture.frame.stride, frame.strides);
    frame.range_mode = range_mode;
    return frame;
}

}  // namespace

// choose takes what lies before stream, so stream has to be declared first. New memory is filled
// differently in the two runs, so that a result which depends on memory nobody wrote can differ
// between them.
scripted_input_t::scripted_input_t(std::span<const uint8_t> input, run_e which)
    : run(which),
      stream(stream_of(input)),
      choose(input.first(input.size() - stream.size())),
      memory(which == run_e::FIRST ? 0xCD : 0x32) {
    memory.limit_block_size(LARGEST_BLOCK);
}

chosen_subpicture_t::chosen_subpicture_t(choices& choose) : colours(8), contrasts(8) {
    const uint32_t width = choose.below(48), height = choose.below(48), pattern = choose.byte();
    bitmap.resize(width * height);
    // Runs through 0, 1, 2, 3 and the pattern, so one pixel in five can hold any byte value.
    for (size_t i = 0; i < bitmap.size(); ++i) bitmap[i] = i % 5 == 4 ? pattern : i % 5;
    for (size_t i = 0; i < colours.size(); ++i) colours[i] = contrasts[i] = pattern * i % 20;
    // The record points into the vectors beside it, so they must have their final size by now and
    // live as long as it is in use.
    record = {.bitmap = bitmap.data(),
              .colours = colours.data(),
              .contrasts = contrasts.data(),
              .top = choose.mostly_below(48),
              .left = choose.mostly_below(48),
              .highlight_on = choose.below(2),
              .highlight_top = choose.below(32),
              .highlight_left = choose.below(32),
              .highlight_bottom = choose.mostly_below(64),
              .highlight_right = choose.mostly_below(64)};
    record.bottom = record.top + height;
    record.right = record.left + width;
    if (choose.rarely()) std::swap(record.top, record.bottom);
    if (choose.rarely()) std::swap(record.left, record.right);
}

void scripted_host::run() {
    for (int steps = 0; steps < MAX_STEPS && !choose_.exhausted(); ++steps) step();
    push(input_.stream.size());
    decoder_.drain([&](uint32_t status) { on_status(status); });
}

void scripted_host::step() {
    switch (choose_.below(20)) {
        case 0: return push(choose_.below(32));
        case 1:
        case 2:
        case 3: return push(choose_.byte() * 8);
        // The + 1 lets the position reach the end of the stream, and keeps below() from dividing
        // by 0 when the stream is empty.
        case 4: position_ = choose_.toss() ? choose_.below(input_.stream.size() + 1) : 0; return;
        case 5: return decoder_.drain([&](uint32_t status) { on_status(status); });
        case 6: return start_decoding();
        case 7:
            decoder_.control(choose_.among({MP2VDEC_CMD_RESET, MP2VDEC_CMD_DISCARD, MP2VDEC_CMD_STOP_DECODING}));
            return;
        case 8: return decoder_.stream()->finish(decoder_.stream());
        case 9: return input_.memory.refuse_allocation(choose_.below(48), choose_.among({1, 2, 20}));
        case 10: return misuse();
        case 11: return read_information();
        case 12: return read_metadata();
        case 13:
        case 14: return deliver();
        default: return change_a_setting();
    }
}

// From a block of its own, which is gone once the decoder has taken it.
void scripted_host::push(size_t size) {
    // position_ and pushed_ do not pass their limits, so neither difference wraps. With 16000
    // bytes pushed, a push of 2040 is cut to 384; a size of 0 is pushed as well.
    size = std::min({size, input_.stream.size() - position_, MAX_PUSHED - pushed_});
    const auto piece = input_.stream.subspan(position_, size);
    position_ += size;
    pushed_ += size;
    decoder_.push(std::vector(piece.begin(), piece.end()), [&](uint32_t status) { on_status(status); });
}

void scripted_host::on_status(uint32_t status) {
    seen_.note("status", status);
    read_information();
    // Information is read at every status, but metadata and pictures only when there is a frame to
    // go with them.
    if (!(status & MP2VDEC_STATUS_FRAME)) return;
    read_metadata();
    const decoded_picture_t picture = output_picture(status);
    for (const plane_t* plane : {&picture.y, &picture.cb, &picture.cr}) seen_.note("a picture", plane->samples);
    if (automatic_picture_) seen_.note("an automatic delivery", automatic_picture_->samples());
}

void scripted_host::start_decoding() {
    const uint32_t skip_mode = choose_.below(5);
    automatic_picture_.reset();
    if (choose_.below(4) != 3) {
        decoder_.control(MP2VDEC_CMD_START_DECODING, skip_mode);
        return;
    }
    // The frame only points to the planes, so the picture is kept in a member: the decoder writes
    // to it later and on_status() reads it.
    const picture_shape_t shape = choose_shape(choose_);
    mp2vdec_frame_t frame = describe(automatic_picture_.emplace(shape.make()), shape.format->fourcc, choose_.below(5));
    decoder_.control(MP2VDEC_CMD_START_DECODING, skip_mode, frame);
}

void scripted_host::change_a_setting() {
    uint32_t result = MP2VDEC_OK;
    switch (choose_.below(9)) {
        case 0: {
            // The reference inverse DCT is asked for only rarely, because once it has been,
            // require_recovery() can no longer compare the samples.
            const uint32_t options = choose_.word() & ~(choose_.rarely() ? 0 : MP2VDEC_OPT_REFERENCE_IDCT);
            reference_idct_asked_ |= (options & MP2VDEC_OPT_REFERENCE_IDCT) != 0;
            result = decoder_.control(MP2VDEC_CMD_SET_OPTIONS, options);
            break;
        }
        case 1: result = decoder_.control(MP2VDEC_CMD_SET_THREAD_COUNT, choose_.mostly_below(8)); break;
        case 2:
            result = decoder_.control(MP2VDEC_CMD_SET_THREAD_COUNT, 2 + choose_.below(4));
            result |= decoder_.control(MP2VDEC_CMD_SET_THREADING_MODE, choose_.below(4));
            break;
        case 3: result = decoder_.control(MP2VDEC_CMD_SET_AFFINITY_MASK, choose_.among({0u, ~0u, 1u << 31})); break;
        case 4: result = decoder_.control(MP2VDEC_CMD_SET_INTRA_DC_RESET, choose_.mostly_below(256)); break;
        case 5: {
            mp2vdec_export_options_t options{.flags = choose_.byte()};
            result = decoder_.control(MP2VDEC_CMD_SET_EXPORT_OPTIONS, 0, options);
            break;
        }
        case 6: {
            mp2vdec_crop_t crop{choose_.mostly_below(32), choose_.mostly_below(32), choose_.mostly_below(128),
                                choose_.mostly_below(128)};
            // A size of 8 is what the command takes: misuse() expects it to fail with 16.
            result = decoder_.control(MP2VDEC_CMD_SET_CROP, 0, &crop, 8);
            break;
        }
        case 7: {
            ucc_color_description_t colour = choose_colour(choose_);
            // Light levels and a mastering display make the decoder refuse the description; the
            // exclusive or turns that expected failure into MP2VDEC_OK and a wrong acceptance into
            // an error. A call to be refused is made in the first run only, so if it changed
            // anything, the runs would come apart.
            const bool refused = colour.has_light_levels || colour.has_mastering_display;
            if (!refused || input_.run == run_e::FIRST)
                result =
                    decoder_.control(MP2VDEC_CMD_SET_COLOR_DESCRIPTION, 0, colour) ^ (refused ? MP2VDEC_FAILED : 0);
            break;
        }
        default: {
            // At least one byte, as an empty record is refused.
            std::vector<uint8_t> data(1 + choose_.byte(), 0x77);
            result = decoder_.control(MP2VDEC_CMD_SET_PICTURE_DATA, 0, data.data(), data.size());
        }
    }
    require(result == MP2VDEC_OK, "a setting had the wrong result");
}

void scripted_host::deliver() {
    picture_shape_t shape = choose_shape(choose_);
    const auto& sequence = *decoder_.get<mp2vdec_sequence_info_t>(MP2VDEC_CMD_GET_SEQUENCE_INFO);
    // The product is taken in 64 bits, or 65536 x 65536 would come to 0 and pass. 352 x 288 is
    // within the limit, 720 x 480 is not, so a stream cannot ask for a huge picture.
    if (choose_.toss() && uint64_t{sequence.width} * sequence.height < LARGEST_BLOCK) {
        shape.width = sequence.width;
        shape.height = sequence.height;
    }
    const test_picture picture = shape.make();
    mp2vdec_frame_t frame = describe(picture, shape.format->fourcc, choose_.below(5));
    if (choose_.rarely()) frame.fourcc = choose_.among({MP2VDEC_FOURCC_NATIVE, MP2VDEC_FOURCC_EXTERNAL, 1u});
    const uint32_t value = choose_.below(2) | choose_.below(16) << 8;

    mp2vdec_user_data_t user_data{};
    // One command takes four kinds of record; where the kind has no place for user data, user_data
    // stays empty.
    const auto ask = [&](auto request) { return decoder_.control(MP2VDEC_CMD_GET_FRAME, value, request); };
    uint32_t result = 0;
    switch (choose_.below(4)) {
        case 0: result = ask(frame); break;
        case 1: result = ask(mp2vdec_user_data_request_t{0, frame, &user_data}); break;
        case 2: result = ask(mp2vdec_numbered_request_t{frame, &user_data}); break;
        default: {
            const chosen_subpicture_t subpicture(choose_);
            result = ask(mp2vdec_subpicture_request_t{&frame, nullptr, &subpicture.record});
        }
    }
    require(picture.padding_is_untouched(), "a delivery wrote between the lines");
    require(result == MP2VDEC_OK || is_blank(picture), "a refused delivery wrote to the frame");
    seen_.note("a delivery", picture.samples());
    read_user_data(user_data);
}

void scripted_host::misuse() {
    constexpr struct {
        uint32_t command, size;  // a size of 0 goes with no data
    } REFUSED[] = {
        {0x12345, 8},
        {MP2VDEC_CMD_SET_CROP, 16},
        {MP2VDEC_CMD_SET_CROP, 0},
        {MP2VDEC_CMD_SET_COLOR_DESCRIPTION, 151},
        {MP2VDEC_CMD_SET_EXPORT_OPTIONS, 0},
        {MP2VDEC_CMD_SET_PICTURE_DATA, 0},
        {MP2VDEC_CMD_GET_FRAME, 87},
        {MP2VDEC_CMD_GET_DEFAULTS, 8},
        {MP2VDEC_CMD_GET_GOP_INFO, 7},
        {MP2VDEC_CMD_GET_TIME_CODE, 15},
        {MP2VDEC_CMD_HW_QUERY, 12},
        {MP2VDEC_CMD_HW_PRESENT, 8},
    };
    const auto [command, size] = choose_.among(REFUSED);
    const uint32_t value = choose_.below(0x1000);
    // Made in both runs, so that they use up the same choices, though only the first makes the
    // call. The copy below is what the command could write to, and has to come back unchanged.
    const std::vector<uint8_t> record(size, choose_.byte());
    if (input_.run != run_e::FIRST) return;
    std::vector<uint8_t> data = record;
    require(decoder_.control(command, value, data.data(), size) == MP2VDEC_FAILED, "a wrong call was accepted");
    require(data == record, "a refused command wrote to its record");
}

void scripted_host::read_information() {
    seen_.note_record("sequence", decoder_.get<mp2vdec_sequence_info_t>(MP2VDEC_CMD_GET_SEQUENCE_INFO));
    seen_.note_record("extension", decoder_.get<mp2vdec_sequence_ext_info_t>(MP2VDEC_CMD_GET_SEQUENCE_EXTENSION));
    seen_.note_record("display", decoder_.get<mp2vdec_display_info_t>(MP2VDEC_CMD_GET_DISPLAY_INFO));
    seen_.note_record("GOP", decoder_.get<mp2vdec_gop_info_t>(MP2VDEC_CMD_GET_GOP_INFO));
    for (const uint32_t field : {0, 1})
        seen_.note_record("picture header", decoder_.get<mp2vdec_picture_info_t>(MP2VDEC_CMD_GET_PICTURE_INFO, field));
    seen_.note_record("colour", decoder_.get<ucc_color_description_t>(MP2VDEC_CMD_GET_PICTURE_COLOR));
    seen_.note_record("host data", decoder_.get<uint8_t>(MP2VDEC_CMD_GET_PICTURE_DATA));
    for (const uint32_t command : {MP2VDEC_CMD_GET_GOP_TIME_MS, MP2VDEC_CMD_GET_OUTPUT_TIME_MS,
                                   MP2VDEC_CMD_GET_INTRA_DC_RESET, MP2VDEC_CMD_GET_STATUS})
        seen_.note("a number", decoder_.control(command));

    // Zeroed, so a request that is not met leaves zeros to note instead of chance values.
    mp2vdec_time_code_t time_code{};
    decoder_.control(MP2VDEC_CMD_GET_TIME_CODE, 0, time_code);
    seen_.note_record("time code", &time_code);
    mp2vdec_user_data_t user_data{};
    decoder_.control(MP2VDEC_CMD_GET_USER_DATA, 0, user_data);
    read_user_data(user_data);
}

void scripted_host::read_user_data(const mp2vdec_user_data_t& user_data) {
    seen_.note("user data", user_data.start_code);
    for (const auto* block : std::span(user_data.blocks, user_data.count))
        seen_.note("user data", block->data, block->size);
}

void scripted_host::read_metadata() {
    mp2vdec_metadata_t metadata{};
    decoder_.control(MP2VDEC_CMD_GET_PICTURE_METADATA, 0, metadata);
    for (uint32_t i = 0; i < metadata.count; ++i) {
        mp2vdec_metadata_entry_t entry = metadata.entries[i];
        // The address is taken out of the entry before it is noted, since it may differ between
        // the runs; what it points to is noted by content.
        if (const void* data = std::exchange(entry.data, nullptr)) seen_.note("metadata", data, entry.size);
        seen_.note_record("a metadata entry", &entry);
    }
}

void scripted_host::require_recovery() {
    static const bytes_t sound = random_stream({1, {.width = 32, .height = 64, .progressive = false}, "IpB"});
    static const std::vector<decoded_picture_t> expected = decode(sound);

    // A refusal still to come would spoil the recovery, so it is called off first. Then the
    // options and the intra DC reset are set to known values, since a script may have changed
    // them.
    input_.memory.refuse_allocation(0, 0);
    decoder_.control(MP2VDEC_CMD_RESET);
    decoder_.control(MP2VDEC_CMD_SET_OPTIONS, MP2VDEC_OPT_DISPLAY_ORDER);
    decoder_.control(MP2VDEC_CMD_SET_INTRA_DC_RESET, 128);
    decoder_.control(MP2VDEC_CMD_START_DECODING);
    std::vector<decoded_picture_t> pictures;
    decoder_.play(sound, [&](uint32_t status) {
        if (status & MP2VDEC_STATUS_FRAME) pictures.push_back(output_picture(status));
    });
    // A slice decoder stays with the inverse DCT of its first picture.
    constexpr auto status = &decoded_picture_t::status;
    // Once the reference inverse DCT has been asked for, samples may rightly differ, so just the
    // status of each picture is compared, and with it their number.
    if (reference_idct_asked_ ? std::ranges::equal(pictures, expected, {}, status, status) : pictures == expected)
        return;
    for (const decoded_picture_t& picture : expected) std::cerr << "expected " << picture << '\n';
    for (const decoded_picture_t& picture : pictures) std::cerr << "decoded " << picture << '\n';
    require(false, "a sound stream decodes differently after a reset");
}

}  // namespace mp2vdec::test
