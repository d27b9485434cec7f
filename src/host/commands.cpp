/*
 * Maps command numbers to calls on the decoder object. run_command looks a number up in COMMANDS,
 * tests data and size against the row's rule, and runs the row's handler, which copies records out
 * of and into the host's memory with read_record and write_record. A handler returns a result code
 * or, for a few getters, the value itself. Rows without a check leave it to their handlers to test
 * data before use, and several numbers may share one handler.
 */
#include "host/commands.h"

#include <algorithm>

#include "host/host_record.h"

namespace mp2vdec {
namespace {

using arguments_t = const command_arguments_t&;

constexpr uint32_t result_of(bool done) { return done ? MP2VDEC_OK : MP2VDEC_FAILED; }

// A setter that takes the command's value.
template <void (c_mp2vdec::*Set)(uint32_t)>
uint32_t set_value(c_mp2vdec& decoder, arguments_t arguments) {
    (decoder.*Set)(arguments.value);
    return MP2VDEC_OK;
}

// An operation that takes nothing and cannot fail.
template <auto Operation>
uint32_t perform(c_mp2vdec& decoder, arguments_t) {
    (decoder.*Operation)();
    // What the operation returns is dropped: MP2VDEC_CMD_CLEAR_STATUS runs take_status this way
    // and answers MP2VDEC_OK instead of the status.
    return MP2VDEC_OK;
}

uint32_t start_decoding(c_mp2vdec& decoder, arguments_t arguments) {
    std::optional<mp2vdec_frame_t> automatic_frame;
    // The row is UNCHECKED, so the record is optional. Without one, automatic_frame stays empty
    // and decoding starts all the same.
    if (arguments.holds<mp2vdec_frame_t>()) automatic_frame = read_record<mp2vdec_frame_t>(arguments.data);
    decoder.start_decoding(arguments.value, automatic_frame);
    return MP2VDEC_OK;
}

// This getter and the four below return the value itself as the command's result, so it must not
// be read as a result code. Their rows are UNCHECKED and they ignore data.
uint32_t get_status(c_mp2vdec& decoder, arguments_t) { return decoder.status(); }
uint32_t take_status(c_mp2vdec& decoder, arguments_t) { return decoder.take_status(); }
uint32_t get_intra_dc_reset(c_mp2vdec& decoder, arguments_t) { return decoder.intra_dc_reset(); }
uint32_t get_gop_time_ms(c_mp2vdec& decoder, arguments_t) { return decoder.decoder().gop_time_ms(); }
uint32_t get_output_time_ms(c_mp2vdec& decoder, arguments_t) { return decoder.decoder().output_time_ms(); }

uint32_t set_export_options(c_mp2vdec& decoder, arguments_t arguments) {
    decoder.set_export_options(read_record<mp2vdec_export_options_t>(arguments.data));
    return MP2VDEC_OK;
}

uint32_t get_defaults(c_mp2vdec&, arguments_t arguments) {
    constexpr struct {
        uint32_t offset, value;
    } FIELDS[] = {
        {0, sizeof(mp2vdec_defaults_t)}, {4, 3}, {8, 32}, {52, 2}, {216, 1}, {844, 1}, {856, 1}, {864, 1}, {1276, 1}};
    mp2vdec_defaults_t defaults{};
    // The offsets are in bytes but the record is an array of 32-bit words: offset 216 sets word
    // 54. Words not listed stay zero, and the first holds the record's own size.
    for (const auto& [offset, value] : FIELDS) defaults.words[offset / sizeof(uint32_t)] = value;
    write_record(arguments.data, defaults);
    return MP2VDEC_OK;
}

// Fills the user data record of a request, if it names one, and returns the request's frame record.
template <typename Request>
void* open_request(c_mp2vdec& decoder, void* data) {
    // The fields are reached by offset from a byte pointer, because the host's request need not be
    // aligned for Request.
    auto* const request = static_cast<uint8_t*>(data);
    if (void* user_data = read_record<void*>(request + offsetof(Request, user_data)))
        write_record(user_data, decoder.get_user_data());
    return request + offsetof(Request, frame);
}

uint32_t get_frame(c_mp2vdec& decoder, arguments_t arguments) {
    if (!decoder.has_decoded_picture()) return MP2VDEC_FAILED;
    void* frame = nullptr;
    const mp2vdec_subpicture_t* subpicture = nullptr;
    // The record that the arguments hold selects the form of the request. If no form fits, frame
    // stays null and the command fails. User data and picture number are written before the frame
    // is delivered, so they are filled even if get_frame then fails.
    if (arguments.holds<mp2vdec_frame_t>()) {
        frame = arguments.data;
    } else if (arguments.holds<mp2vdec_user_data_request_t>()) {
        frame = open_request<mp2vdec_user_data_request_t>(decoder, arguments.data);
    } else if (arguments.holds<mp2vdec_numbered_request_t>()) {
        frame = open_request<mp2vdec_numbered_request_t>(decoder, arguments.data);
        write_record(static_cast<uint8_t*>(arguments.data) + offsetof(mp2vdec_numbered_request_t, picture_number),
                     decoder.picture()->picture_number);
    } else if (arguments.holds<mp2vdec_subpicture_request_t>()) {
        const auto request = read_record<mp2vdec_subpicture_request_t>(arguments.data);
        frame = request.frame;
        subpicture = request.subpicture;
    }
    return result_of(frame && decoder.get_frame(frame, subpicture, arguments.value));
}

uint32_t set_crop(c_mp2vdec& decoder, arguments_t arguments) {
    decoder.delivery().set_crop(read_record<mp2vdec_crop_t>(arguments.data));
    return MP2VDEC_OK;
}

uint32_t set_color_description(c_mp2vdec& decoder, arguments_t arguments) {
    const auto colour = read_record<ucc_color_description_t>(arguments.data);
    // Refused before the override is touched, so an earlier one stays in force.
    if (colour.has_light_levels || colour.has_mastering_display) return MP2VDEC_FAILED;
    decoder.delivery().set_colour_override(colour);
    return MP2VDEC_OK;
}

// Two manners of getter: with nothing to point at, one points at null and succeeds, and the other fails.
uint32_t point_at(arguments_t arguments, const void* record) {
    // The pointer itself is the record that is written: the host's slot receives the address, not
    // what lies there.
    write_record(arguments.data, record);
    return MP2VDEC_OK;
}

uint32_t point_at_or_fail(arguments_t arguments, const void* record) {
    // Null is written before the failure is reported, so the slot does not keep an address from an
    // earlier call.
    write_record(arguments.data, record);
    return result_of(record != nullptr);
}

uint32_t get_sequence_info(c_mp2vdec& decoder, arguments_t arguments) {
    return point_at(arguments, decoder.information().get_sequence_info());
}

uint32_t get_sequence_extension(c_mp2vdec& decoder, arguments_t arguments) {
    return point_at_or_fail(arguments, decoder.information().get_sequence_extension());
}

uint32_t get_display_info(c_mp2vdec& decoder, arguments_t arguments) {
    return point_at(arguments, decoder.information().get_display_info());
}

uint32_t get_gop_info(c_mp2vdec& decoder, arguments_t arguments) { return point_at(arguments, decoder.get_gop_info()); }

uint32_t get_picture_info(c_mp2vdec& decoder, arguments_t arguments) {
    // Returns before point_at_or_fail, so in this case the slot keeps what it held.
    if (arguments.value > 1) return MP2VDEC_FAILED;
    return point_at_or_fail(arguments, decoder.information().get_picture_info(arguments.value));
}

uint32_t get_picture_color(c_mp2vdec& decoder, arguments_t arguments) {
    const c_picture* picture = decoder.picture();
    return point_at_or_fail(arguments, picture && picture->has_colour_description() ? &picture->colour() : nullptr);
}

uint32_t get_user_data(c_mp2vdec& decoder, arguments_t arguments) {
    write_record(arguments.data, decoder.get_user_data());
    return MP2VDEC_OK;
}

// A refusal hands out an empty table: the host's record is zeroed.
uint32_t get_picture_metadata(c_mp2vdec& decoder, arguments_t arguments) {
    mp2vdec_metadata_t metadata{};
    const bool exported = decoder.picture() && decoder.picture()->export_metadata(metadata);
    write_record(arguments.data, exported ? metadata : mp2vdec_metadata_t{});
    return result_of(exported);
}

uint32_t get_time_code(c_mp2vdec& decoder, arguments_t arguments) {
    // Without a picture the host's record is left as it was, and the command still succeeds.
    if (const c_picture* picture = decoder.picture()) {
        const time_code_t& time = picture->time_code;
        write_record(arguments.data, mp2vdec_time_code_t{time.hours, time.minutes, time.seconds, time.pictures});
    }
    return MP2VDEC_OK;
}

uint32_t set_picture_data(c_mp2vdec& decoder, arguments_t arguments) {
    decoder.set_picture_data({static_cast<const uint8_t*>(arguments.data), arguments.size});
    return MP2VDEC_OK;
}

uint32_t get_picture_data(c_mp2vdec& decoder, arguments_t arguments) {
    return point_at(arguments, decoder.get_picture_data());
}

// The host's record need not be aligned, so the operation works on a copy.
template <typename Record>
bool update_record(c_mp2vdec& decoder, arguments_t arguments, bool (c_mp2vdec::*operation)(Record&)) {
    auto record = read_record<Record>(arguments.data);
    const bool done = (decoder.*operation)(record);
    // Written back whether or not the operation succeeded, so changes that it made before failing
    // reach the host too.
    write_record(arguments.data, record);
    return done;
}

uint32_t hw_query(c_mp2vdec& decoder, arguments_t arguments) {
    // Mode and record are tested together: a known mode whose record does not fit fails, and
    // nothing is written.
    if (arguments.value == HW_ACCEL_DXVA1 && arguments.holds<mp2vdec_hw_query_dxva1_t>())
        return result_of(update_record(decoder, arguments, &c_mp2vdec::query_dxva1));
    if (arguments.value == HW_ACCEL_DXVA2 && arguments.holds<mp2vdec_hw_query_dxva2_t>())
        return result_of(update_record(decoder, arguments, &c_mp2vdec::query_dxva2));
    return MP2VDEC_FAILED;
}

uint32_t hw_set_mode(c_mp2vdec& decoder, arguments_t arguments) {
    // From here on a failure leaves acceleration closed, also for an unknown mode or a record that
    // does not fit. HW_ACCEL_NONE needs no record, which is why the row is UNCHECKED and holds is
    // asked only below.
    decoder.close_acceleration();
    if (arguments.value == HW_ACCEL_NONE) return MP2VDEC_OK;
    if (!arguments.holds<mp2vdec_hw_open_t>()) return MP2VDEC_FAILED;
    switch (arguments.value) {
        case HW_ACCEL_DXVA1: return result_of(decoder.open_dxva1(read_record<mp2vdec_hw_open_t>(arguments.data)));
        case HW_ACCEL_DXVA2:
            // Unlike the DXVA1 record, which is only read, this one goes back to the host, and its
            // failure has a code of its own.
            return update_record(decoder, arguments, &c_mp2vdec::open_dxva2) ? MP2VDEC_OK : MP2VDEC_DXVA2_FAILED;
        default: return MP2VDEC_FAILED;
    }
}

uint32_t hw_present(c_mp2vdec& decoder, arguments_t arguments) {
    void* entry_out = nullptr;
    const mp2vdec_subpicture_t* subpicture = nullptr;
    if (arguments.holds<mp2vdec_hw_present_entry_t>()) {
        entry_out = arguments.data;
    } else if (arguments.holds<mp2vdec_hw_present_t>()) {
        const auto request = read_record<mp2vdec_hw_present_t>(arguments.data);
        entry_out = request.entry_out;
        subpicture = request.subpicture;
    }
    // present releases the entry to its caller, so it is not called when there is nowhere to write
    // the address. On failure the host's slot keeps its old content.
    surface_ring_entry_t* const entry = entry_out ? decoder.present(subpicture, arguments.value) : nullptr;
    if (entry) write_record(entry_out, entry);
    return result_of(entry != nullptr);
}

// What a command asks of its `data` and `size` before its handler runs.
struct data_rule_t {
    // The defaults ask for data that is not null and set no limit on its size, which may even be
    // 0. With required false, the size limits are not looked at either.
    bool required = true;
    uint32_t min_size = 0, max_size = UINT32_MAX;

    bool admits(arguments_t arguments) const {
        return !required || (arguments.data && arguments.size >= min_size && arguments.size <= max_size);
    }
};

constexpr data_rule_t sized(uint32_t min, uint32_t max) { return {.min_size = min, .max_size = max}; }
constexpr data_rule_t exactly(uint32_t size) { return sized(size, size); }
constexpr data_rule_t at_least(uint32_t size) { return sized(size, UINT32_MAX); }
// For handlers that ignore data or test it themselves with holds, as start_decoding and
// hw_set_mode do.
constexpr data_rule_t UNCHECKED{.required = false};
constexpr data_rule_t ANY_SIZE{};
// One pointer has to fit, 8 bytes in a 64-bit build; a larger size is accepted.
constexpr data_rule_t POINTER_SLOT = at_least(sizeof(void*));

struct command_t {
    mp2vdec_command_e id;
    data_rule_t data;
    uint32_t (*run)(c_mp2vdec&, arguments_t);
};

// A new command needs a row here, with a rule strict enough for what its handler reads. The search
// takes the first row that matches, so a number listed twice would run only the earlier handler.
constexpr command_t COMMANDS[] = {
    {MP2VDEC_CMD_TAKE_STATUS, UNCHECKED, take_status},
    {MP2VDEC_CMD_GET_STATUS, UNCHECKED, get_status},
    {MP2VDEC_CMD_CLEAR_STATUS, UNCHECKED, perform<&c_mp2vdec::take_status>},

    {MP2VDEC_CMD_GET_FRAME, ANY_SIZE, get_frame},
    {MP2VDEC_CMD_SET_CROP, exactly(8), set_crop},  // hosts say 8, and pass all 16 bytes
    {MP2VDEC_CMD_SET_COLOR_DESCRIPTION, at_least(sizeof(ucc_color_description_t)), set_color_description},
    {MP2VDEC_CMD_SET_COLOR_DESCRIPTION_ALT, at_least(sizeof(ucc_color_description_t)), set_color_description},

    {MP2VDEC_CMD_START_DECODING, UNCHECKED, start_decoding},
    {MP2VDEC_CMD_STOP_DECODING, UNCHECKED, perform<&c_mp2vdec::stop_decoding>},
    {MP2VDEC_CMD_DISCARD, UNCHECKED, perform<&c_mp2vdec::discard>},
    {MP2VDEC_CMD_RESET, UNCHECKED, perform<&c_mp2vdec::reset>},

    {MP2VDEC_CMD_SET_OPTIONS, UNCHECKED, set_value<&c_mp2vdec::set_options>},
    {MP2VDEC_CMD_SET_THREAD_COUNT, UNCHECKED, set_value<&c_mp2vdec::set_thread_count>},
    {MP2VDEC_CMD_SET_THREADING_MODE, UNCHECKED, set_value<&c_mp2vdec::set_threading_mode>},
    {MP2VDEC_CMD_SET_AFFINITY_MASK, UNCHECKED, set_value<&c_mp2vdec::set_affinity_mask>},
    {MP2VDEC_CMD_SET_INTRA_DC_RESET, UNCHECKED, set_value<&c_mp2vdec::set_intra_dc_reset>},
    {MP2VDEC_CMD_GET_INTRA_DC_RESET, UNCHECKED, get_intra_dc_reset},
    {MP2VDEC_CMD_SET_EXPORT_OPTIONS, ANY_SIZE, set_export_options},
    {MP2VDEC_CMD_GET_DEFAULTS, exactly(sizeof(mp2vdec_defaults_t)), get_defaults},

    {MP2VDEC_CMD_GET_SEQUENCE_INFO, POINTER_SLOT, get_sequence_info},
    {MP2VDEC_CMD_GET_SEQUENCE_INFO_ALT, sized(sizeof(void*), sizeof(mp2vdec_sequence_info_t)), get_sequence_info},
    {MP2VDEC_CMD_GET_SEQUENCE_EXTENSION, POINTER_SLOT, get_sequence_extension},
    {MP2VDEC_CMD_GET_DISPLAY_INFO, POINTER_SLOT, get_display_info},
    {MP2VDEC_CMD_GET_GOP_INFO, POINTER_SLOT, get_gop_info},
    {MP2VDEC_CMD_GET_PICTURE_INFO, POINTER_SLOT, get_picture_info},
    {MP2VDEC_CMD_GET_PICTURE_INFO_ALT, POINTER_SLOT, get_picture_info},
    {MP2VDEC_CMD_GET_PICTURE_COLOR, POINTER_SLOT, get_picture_color},
    {MP2VDEC_CMD_GET_USER_DATA, ANY_SIZE, get_user_data},
    {MP2VDEC_CMD_GET_PICTURE_METADATA, ANY_SIZE, get_picture_metadata},
    {MP2VDEC_CMD_GET_TIME_CODE, exactly(sizeof(mp2vdec_time_code_t)), get_time_code},
    {MP2VDEC_CMD_GET_GOP_TIME_MS, UNCHECKED, get_gop_time_ms},
    {MP2VDEC_CMD_GET_OUTPUT_TIME_MS, UNCHECKED, get_output_time_ms},

    {MP2VDEC_CMD_SET_PICTURE_DATA, ANY_SIZE, set_picture_data},
    {MP2VDEC_CMD_GET_PICTURE_DATA, POINTER_SLOT, get_picture_data},

    {MP2VDEC_CMD_HW_QUERY, ANY_SIZE, hw_query},
    {MP2VDEC_CMD_HW_SET_MODE, UNCHECKED, hw_set_mode},  // closes what is open before it looks at its record
    {MP2VDEC_CMD_HW_PRESENT, ANY_SIZE, hw_present},
};

}  // namespace

uint32_t run_command(c_mp2vdec& decoder, uint32_t command, const command_arguments_t& arguments) {
    const auto* const row = std::ranges::find_if(COMMANDS, [&](const command_t& each) { return each.id == command; });
    // The test for the end comes first, as row may be dereferenced only after it. An unknown
    // number and refused data both give MP2VDEC_FAILED without running a handler, so neither the
    // decoder nor the host's memory changes.
    return row != std::end(COMMANDS) && row->data.admits(arguments) ? row->run(decoder, arguments) : MP2VDEC_FAILED;
}

}  // namespace mp2vdec
