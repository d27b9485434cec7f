#include "support/accelerator/dxva1_accelerator.h"

#include <algorithm>

namespace mp2vdec::test {
namespace {

// The host probes in rounds of this many, and each round must get the same answers.
constexpr size_t PROBES_PER_ROUND = 9;

// The bits of dwFunction that make a query's code into a reply's, and a probe's into a lock's.
constexpr uint32_t REPLY_CODE_MASK = 0xB00;
constexpr uint32_t REPLY_OK_COPY = 0x800;
constexpr uint32_t REPLY_FALSE_PLUS = 0xB00;
// Lies outside REPLY_CODE_MASK, so a reply still shows whether it answers a probe or a lock.
constexpr uint32_t LOCK_BIT = 0x400;

// DXVA2 numbers the decoding buffers as DXVA1 does, less one.
constexpr uint32_t dxva2_type(uint32_t dxva1_type) { return dxva1_type - 1; }

// These two types keep their contents from one loan to the next; the combination buffer does not.
constexpr bool is_alpha_buffer(uint32_t type) { return type == DXVA1_BUFFER_AYUV || type == DXVA1_BUFFER_IA44_SURFACE; }

uint32_t graphic_format(uint8_t data_type) {
    if (data_type == DXVA1_ALPHA_AYUV) return SURFACE_AYUV;
    return data_type == DXVA1_ALPHA_AI44 ? SURFACE_AI44 : SURFACE_IA44;
}

// Null data or any size but two bytes counts as a wrong index, and nothing is read then.
bool carries_index(const void* data, uint32_t size, uint32_t surface) {
    return data && size == 2 && record_at<uint16_t>({static_cast<const uint8_t*>(data), size}) == surface;
}

}  // namespace

dxva1_accelerator::dxva1_accelerator(driver_t& driver)
    : com_object(driver, "IAMVideoAccelerator", IID_IAMVideoAccelerator),
      offer_(driver.offer.dxva1),
      buffers_(driver.ledger) {}

// Without an array the call only counts. With one, the count comes in as the room and goes out as
// the number written: room for 2 with 3 modes on offer gives 2.
HRESULT dxva1_accelerator::GetVideoAcceleratorGUIDs(uint32_t* count, GUID* guids) {
    if (const HRESULT result = enter("GetVideoAcceleratorGUIDs"); failed(result)) return result;
    const auto offered = static_cast<uint32_t>(offer_.modes.size());
    *count = guids ? std::min(*count, offered) : offered;
    for (uint32_t index = 0; guids && index < *count; ++index) guids[index] = offer_.modes[index].guid;
    return HR_OK;
}

HRESULT dxva1_accelerator::GetUncompFormatsSupported(const GUID* mode, uint32_t* count, void*) {
    if (const HRESULT result = enter("GetUncompFormatsSupported"); failed(result)) return result;
    // An unknown mode fails without a breach, so a host may ask about any mode. Only the number of
    // formats is answered.
    const auto offered = std::ranges::find(offer_.modes, *mode, &dxva1_mode_offer_t::guid);
    if (offered == offer_.modes.end()) return HR_FAIL;
    *count = offered->format_count;
    return HR_OK;
}

HRESULT dxva1_accelerator::GetInternalCompBufferInfo(uint32_t* type_count, AMVACompBufferInfo* info) {
    if (const HRESULT result = enter("GetInternalCompBufferInfo"); failed(result)) return result;
    // The caller's count sets the length of the table. A type without a size still gets its entry,
    // with no buffers, so that the table stays indexed by type.
    for (uint32_t type = 0; type < *type_count; ++type) {
        const buffer_shape_t shape = shape_of(type);
        info[type] = {shape.size ? offer_.buffers_per_type : 0, shape.stride, shape.rows, shape.size, {}, {}};
    }
    return HR_OK;
}

HRESULT dxva1_accelerator::BeginFrame(const AMVABeginFrameInfo* info) {
    if (const HRESULT result = enter("BeginFrame"); failed(result)) return result;
    if (!require(core_.has_value(), "no configuration is locked")) return HR_FAIL;
    // A wrong index in the data is noted as a breach, but the frame still opens on
    // dwDestSurfaceIndex.
    require(carries_index(info->pInputData, info->dwSizeInputData, info->dwDestSurfaceIndex), "wrong surface index");
    return core_->begin_frame(info->dwDestSurfaceIndex);
}

HRESULT dxva1_accelerator::EndFrame(const AMVAEndFrameInfo* info) {
    // The result is not returned at once, because the core has to act on it: busy keeps the frame
    // open, and a failure clears its picture.
    const HRESULT result = enter("EndFrame");
    if (!require(core_ && core_->open_surface(), "no frame is open")) return HR_FAIL;
    require(carries_index(info->pMiscData, info->dwSizeMiscData, *core_->open_surface()), "wrong surface index");
    return core_->end_frame(result);
}

HRESULT dxva1_accelerator::GetBuffer(uint32_t type, uint32_t index, int32_t read_only, void** buffer, int32_t* stride) {
    if (const HRESULT result = enter("GetBuffer"); failed(result)) return result;
    const buffer_shape_t shape = shape_of(type);
    // A bad index or a read-only request is a breach. A type that the offer has no buffers for
    // merely fails.
    if (!require(index < offer_.buffers_per_type && !read_only, "no such buffer") || shape.size == 0) return HR_FAIL;

    bytes_t contents = is_alpha_buffer(type) ? alpha_buffers_[type] : bytes_t{};
    // Fills only what lies beyond the contents so far: an alpha buffer released before keeps its
    // bytes, while other types consist wholly of LEFTOVER_BYTE.
    contents.resize(shape.size, LEFTOVER_BYTE);
    // Noted before the loan is tried, so an index that is refused because it is out already is
    // listed again.
    indices_taken_[type].push_back(index);
    *buffer = buffers_.lend(type, index, contents);
    *stride = static_cast<int32_t>(shape.stride);
    return *buffer ? HR_OK : HR_FAIL;
}

HRESULT dxva1_accelerator::ReleaseBuffer(uint32_t type, uint32_t index) {
    // The loan ends whatever this result is, and an alpha buffer's contents are put by for its
    // next loan.
    const HRESULT result = enter("ReleaseBuffer");
    const bytes_t contents = buffers_.take_back(type, index);
    if (is_alpha_buffer(type)) alpha_buffers_[type] = contents;
    return result;
}

HRESULT dxva1_accelerator::Execute(uint32_t function, void* input, uint32_t input_size, void* output,
                                   uint32_t output_size, uint32_t buffer_count, const AMVABUFFERINFO* buffers) {
    if (const HRESULT result = enter("Execute"); failed(result)) return result;
    const std::span query(static_cast<const uint8_t*>(input), input_size);
    const std::span reply(static_cast<uint8_t*>(output), output_size);
    switch (function) {
        case DXVA1_PROBE_DECODE:
        case DXVA1_LOCK_DECODE: return exchange<DXVA_ConfigPictureDecode>(function, query, reply);
        case DXVA1_PROBE_ALPHA_LOAD:
        case DXVA1_LOCK_ALPHA_LOAD: return exchange<DXVA_ConfigAlphaLoad>(function, query, reply);
        case DXVA1_PROBE_ALPHA_COMBINE:
        case DXVA1_LOCK_ALPHA_COMBINE: return exchange<DXVA_ConfigAlphaCombine>(function, query, reply);
        // For the remaining codes the input is not a configuration but a row of buffer
        // descriptions.
        default: return run(function, query, {buffers, buffer_count});
    }
}

HRESULT dxva1_accelerator::QueryRenderStatus(uint32_t, uint32_t, uint32_t) { return enter("QueryRenderStatus"); }

yuv_picture_t dxva1_accelerator::displayed(uint32_t surface) {
    // Blending works on a copy, so the graphic never gets into the surface, from which later
    // pictures may be predicted.
    yuv_picture_t picture = decoded(surface);
    if (back_end_area_) blend(picture, graphic_, *back_end_area_);
    return picture;
}

// With a graphic of 720 by 480, AYUV takes one buffer of 4 * 345600 = 1382400 bytes and leaves the
// IA44 type at size 0. An indexed format needs both types: the AYUV one then holds the palette and
// the IA44 one 345600 bytes of pixels.
dxva1_accelerator::buffer_shape_t dxva1_accelerator::shape_of(uint32_t type) const {
    const uint32_t pixels = offer_.alpha_width * offer_.alpha_height;
    const bool ayuv = offer_.alpha_data_type == DXVA1_ALPHA_AYUV;
    const auto one_row = [](uint32_t size) { return buffer_shape_t{size, size}; };
    switch (type) {
        case DXVA1_BUFFER_AYUV:  // the stride of a graphic counts pixels
            return ayuv ? buffer_shape_t{4 * pixels, offer_.alpha_width, offer_.alpha_height}
                        : one_row(sizeof graphic_.palette);
        case DXVA1_BUFFER_IA44_SURFACE: return {ayuv ? 0 : pixels, offer_.alpha_width, offer_.alpha_height};
        case DXVA1_BUFFER_BLEND_COMBINATION: return one_row(sizeof(DXVA_BlendCombination));
        // Type 0 wraps round to the largest number here, which is no decoding buffer and so has
        // size 0.
        default: return one_row(decoding_buffer_size(driver_.offer, dxva2_type(type)));
    }
}

// An answer of HR_OK confirms the query; HR_FALSE comes with a configuration of the accelerator's own.
template <typename Config>
HRESULT dxva1_accelerator::exchange(uint32_t function, std::span<const uint8_t> query, std::span<uint8_t> reply) {
    const auto asked = record_at<Config>(query);
    // The exact size of the reply is what lets the copy below fit.
    if (!require(asked && asked->dwFunction == function && reply.size() == sizeof(Config), "malformed query")) {
        return HR_FAIL;
    }
    Config answered = *asked;
    // The type of the record selects the overload, which alters it in place when it has a proposal
    // to make. On failure the reply stays unwritten.
    const HRESULT result = answer(answered);
    if (failed(result)) return result;
    // Bits outside the mask pass through: 0x500 would become 0xC00 for HR_OK and 0xF00 for
    // HR_FALSE.
    answered.dwFunction = (function & ~REPLY_CODE_MASK) | (result == HR_OK ? REPLY_OK_COPY : REPLY_FALSE_PLUS);
    std::memcpy(reply.data(), &answered, sizeof answered);
    return result;
}

HRESULT dxva1_accelerator::answer(DXVA_ConfigPictureDecode& config) {
    if (!(config.dwFunction & LOCK_BIT)) {
        if (offer_.configs.empty()) return HR_OK;
        // The first remainder restarts each round. With 4 configurations the nine probes give 0,
        // 1, 2, 3, 0, 1, 2, 3, 0, and the tenth gives 0 again; without it the tenth would give 1
        // and the rounds would differ.
        config = offer_.configs[probes_++ % PROBES_PER_ROUND % offer_.configs.size()];
        return HR_FALSE;
    }
    // The proposal is repeated until a lock asks for its transport. That lock then succeeds even
    // if the transport is not among the offered configurations.
    if (offer_.counter_proposal && transport_of(config) != transport_of(*offer_.counter_proposal)) {
        config = *offer_.counter_proposal;
        return HR_FALSE;
    }
    // Only the transport is compared, so a lock may differ from the offer in its other fields.
    const auto matches = [&](const auto& offered) { return transport_of(offered) == transport_of(config); };
    if (!offer_.counter_proposal && std::ranges::none_of(offer_.configs, matches)) return HR_FAIL;
    locked_config_ = config;
    // Another lock replaces the core, and with it all pictures and any open frame.
    core_.emplace(driver_, transport_of(config), offer_.surface_count);
    return HR_OK;
}

// Probe and lock get the same answer and nothing is stored, since loading goes by the offer's data
// type.
HRESULT dxva1_accelerator::answer(DXVA_ConfigAlphaLoad& config) {
    if (config.bConfigDataType == offer_.alpha_data_type) return HR_OK;
    config.bConfigDataType = offer_.alpha_data_type;
    return HR_FALSE;
}

// Either kind of blending can be locked, whichever the probe is told.
HRESULT dxva1_accelerator::answer(DXVA_ConfigAlphaCombine& config) {
    if (config.dwFunction & LOCK_BIT) locked_combination_ = config;
    if ((config.dwFunction & LOCK_BIT) || config.bConfigBlendType == offer_.blend_type) return HR_OK;
    config.bConfigBlendType = offer_.blend_type;
    return HR_FALSE;
}

// Pairs each buffer with the description at the same place in the input and turns both into what
// the core takes. Every pair must pass before anything is executed, so one bad buffer stops the
// whole call.
HRESULT dxva1_accelerator::run(uint32_t function, std::span<const uint8_t> descriptions,
                               std::span<const AMVABUFFERINFO> buffers) {
    std::vector<submitted_buffer_t> submitted;
    for (const AMVABUFFERINFO& buffer : buffers) {
        // One entry is added for each pair that passes, so the size is also the index of the next
        // description.
        const size_t offset = submitted.size() * sizeof(DXVA_BufferDescription);
        const auto described = record_at<DXVA_BufferDescription>(descriptions, offset);
        const bytes_t* contents = buffers_.find(buffer.dwTypeIndex, buffer.dwBufferIndex);
        // A description begins with the same fields as an AMVABUFFERINFO, so its leading bytes
        // must match the buffer's.
        const bool agrees = described && std::memcmp(&*described, &buffer, sizeof buffer) == 0;
        if (!require(agrees, "buffer and description differ") || !require(contents, "buffer not taken")) return HR_FAIL;
        submitted.push_back({dxva2_type(buffer.dwTypeIndex), contents, buffer.dwDataSize, described->dwFirstMBaddress,
                             described->dwNumMBsInBuffer});
    }
    // The operations below use `core_` and the first buffer without a check, and rely on this one.
    if (!require(core_ && !buffers.empty(), "nothing to execute")) return HR_FAIL;

    if (function == DXVA1_DECODE_PICTURE) return core_->execute(submitted);
    // The type is taken from the host's record, because `submitted` already has the DXVA2 number.
    if (function == DXVA1_LOAD_ALPHA) return load_alpha(buffers[0].dwTypeIndex, *submitted[0].contents);
    return require(function == DXVA1_COMBINE_ALPHA, "no such function") ? combine_alpha(*submitted[0].contents)
                                                                        : HR_FAIL;
}

// A load replaces either the palette or the pixels and leaves the other, so an indexed graphic can
// get them in either order.
HRESULT dxva1_accelerator::load_alpha(uint32_t type, const bytes_t& contents) {
    if (!require(is_alpha_buffer(type), "not an alpha buffer")) return HR_FAIL;
    graphic_.format = graphic_format(offer_.alpha_data_type);
    if (type == DXVA1_BUFFER_AYUV && graphic_.format != SURFACE_AYUV) {
        // The value is there because shape_of gives this buffer exactly the size of the palette.
        graphic_.palette = record_at<decltype(graphic_.palette)>(contents).value();
    } else {
        graphic_.pixels = contents;
        // The pitch is in bytes, unlike the stride in shape_of: at 720 by 480, AYUV gives 1382400
        // / 480 = 2880 and an indexed format 720.
        graphic_.pitch = static_cast<int>(contents.size() / offer_.alpha_height);
    }
    return HR_OK;
}

HRESULT dxva1_accelerator::combine_alpha(const bytes_t& contents) {
    const auto combination = record_at<DXVA_BlendCombination>(contents);
    if (!require(combination.has_value(), "not a combination buffer")) return HR_FAIL;
    // Logged before the checks below, so a refused combination is recorded too.
    driver_.received.blend_combinations.push_back(*combination);
    // Blending that is switched off becomes an empty area and takes the same path as any other.
    const RECT area = combination->bBlendOn ? combination->GraphicDestinationRect : RECT{};
    if (!graphic_.contains(area)) return HR_FAIL;

    // Without a destination surface the blending waits for display. The area is not tied to a
    // surface: `displayed` uses it for whichever one it is asked for.
    if (combination->wBlendedDestinationIndex == DXVA_NO_PICTURE) {
        back_end_area_ = area;
        return HR_OK;
    }
    const uint32_t source = combination->wPictureSourceIndex;
    const uint32_t destination = combination->wBlendedDestinationIndex;
    // With no frame open, the comparison with the empty optional is false, so that case is a
    // breach as well.
    if (!require(core_->has_surface(source) && destination == core_->open_surface(), "blend outside its frame")) {
        return HR_FAIL;
    }
    // The assignment comes first and copies the source into the destination; the graphic then goes
    // onto that copy, and a separate source surface stays as decoded.
    blend(core_->picture(destination) = core_->picture(source), graphic_, area);
    return HR_OK;
}

}  // namespace mp2vdec::test
