/*
 * Plays the decoding hardware behind DXVA1 and DXVA2: it holds a picture for each surface, checks
 * the buffers it is given and reconstructs into the open surface. A frame runs from begin_frame
 * through calls of execute to end_frame. Picture parameters come first and set up the job,
 * matrices follow if the slices are raw, and then come batches of a control and a data buffer.
 * What arrives is logged in the driver's `received`, whose last picture is the current one.
 * Breaches of these rules go to the ledger and fail the call.
 */
#include "support/accelerator/decoding_core.h"

#include "support/accelerator/macroblock_records.h"
#include "support/accelerator/raw_slices.h"

namespace mp2vdec::test {
namespace {

// The picture header and picture coding extension, as far as the parameters carry them.
picture_fields_t fields_of(const DXVA_PictureParameters& parameters) {
    // The codes are packed from the top four bits down: 0x1234 gives 1, 2, 3 and 4 for the indices
    // 0 to 3. The shift binds tighter than the mask.
    const auto f_code = [&](int index) { return parameters.wBitstreamFcodes >> (12 - 4 * index) & 15; };
    const auto element = [&](int bit) { return (parameters.wBitstreamPCEelements >> bit & 1) != 0; };
    // Backward prediction alone tells B from P, and the intra flag overrides both.
    const coding_e predicted = parameters.bPicBackwardPrediction ? coding_e::B : coding_e::P;
    return {.type = parameters.bPicIntra ? coding_e::I : predicted,
            .structure = static_cast<structure_e>(parameters.bPicStructure),
            .f_codes = {{{f_code(0), f_code(1)}, {f_code(2), f_code(3)}}},
            .intra_dc_precision = parameters.wBitstreamPCEelements >> 14,
            .top_field_first = element(11),
            .frame_pred_frame_dct = element(10),
            .concealment_motion_vectors = element(9),
            .q_scale_type = element(8),
            .intra_vlc_format = element(7),
            .alternate_scan = element(6)};
}

// Sizes are stored less one, so 15 means 16 and 7 means 8. The structure must be 1 to 3 because
// fields_of casts it to structure_e without a check of its own.
bool describes_mpeg_picture(const DXVA_PictureParameters& parameters) {
    return parameters.bMacroblockWidthMinus1 == 15 && parameters.bMacroblockHeightMinus1 == 15 &&
           parameters.bBlockWidthMinus1 == 7 && parameters.bBlockHeightMinus1 == 7 && parameters.bBPPminus1 == 7 &&
           parameters.bChromaFormat == 1 && parameters.bPicStructure >= 1 && parameters.bPicStructure <= 3 &&
           parameters.bBidirectionalAveragingMode == 0 && parameters.bMVprecisionAndChromaRelation == 0;
}

// Covers the submitted size only, which may be less than the buffer. It relies on execute having
// checked that the contents exist and are long enough.
std::span<const uint8_t> bytes_of(const submitted_buffer_t& buffer) { return {buffer.contents->data(), buffer.size}; }

// The log needs bytes of its own, since it outlasts the loan of the buffer.
bytes_t copy_of(const submitted_buffer_t& buffer) { return {bytes_of(buffer).begin(), bytes_of(buffer).end()}; }

}  // namespace

uint32_t decoding_buffer_size(const offer_t& offer, uint32_t type) {
    switch (type) {
        case DXVA2_BUFFER_PICTURE_PARAMETERS: return offer.picture_parameters_size;
        case DXVA2_BUFFER_QUANTISER_MATRICES: return offer.quantiser_matrices_size;
        case DXVA2_BUFFER_MACROBLOCK_CONTROL:
        case DXVA2_BUFFER_SLICE_CONTROL: return offer.control_buffer_size;
        case DXVA2_BUFFER_RESIDUAL:
        case DXVA2_BUFFER_BITSTREAM: return offer.data_buffer_size;
        default: return 0;
    }
}

HRESULT decoding_core::begin_frame(uint32_t surface) {
    // The surface is looked at only if no frame is open, so one call reports one breach at most. A
    // refused call leaves an open frame as it was.
    if (!require(!open_surface_, "a frame is open already") || !require(has_surface(surface), "no such surface")) {
        return HR_FAIL;
    }
    open_surface_ = surface;
    driver_.ledger.lend("frame");
    return HR_OK;
}

// The number and types of the buffers decide what a call means: one of parameters, one of
// matrices, or two that form a batch, control first. A failure does not close the frame; that is
// left to end_frame.
HRESULT decoding_core::execute(std::span<const submitted_buffer_t> buffers) {
    if (!require(open_surface_.has_value(), "no frame is open")) return HR_FAIL;
    // All buffers are checked before any is read, as bytes_of depends on it.
    for (const submitted_buffer_t& buffer : buffers) {
        if (!require(buffer.contents && buffer.size <= buffer.contents->size(), "no such data")) return HR_FAIL;
    }

    bool accepted = false;
    if (buffers.size() == 1 && buffers[0].type == DXVA2_BUFFER_PICTURE_PARAMETERS) {
        accepted = take_parameters(bytes_of(buffers[0]));
    } else if (require(job_.has_value(), "data ahead of the picture parameters")) {
        const bool matrices = buffers.size() == 1 && buffers[0].type == DXVA2_BUFFER_QUANTISER_MATRICES;
        accepted = matrices ? take_matrices(bytes_of(buffers[0]))
                            : require(buffers.size() == 2, "not a batch") && take_batch(buffers[0], buffers[1]);
    }
    return accepted ? HR_OK : HR_FAIL;
}

HRESULT decoding_core::end_frame(HRESULT result) {
    if (!require(open_surface_.has_value(), "no frame is open")) return HR_FAIL;
    // This must precede every reset, so that a repeated call still finds the surface, the job and
    // the ledger's loan.
    if (is_busy(result)) return result;
    yuv_picture_t& target = picture(*open_surface_);
    // The fresh picture keeps its size, so reference() still accepts it for later pictures of that
    // size.
    if (failed(result)) target = yuv_picture_t(target.width, target.height);
    open_surface_.reset();
    // Without this, the next frame could send data ahead of its parameters and have it decoded
    // into the old target.
    job_.reset();
    driver_.ledger.take_back("frame");
    return result;
}

bool decoding_core::take_parameters(std::span<const uint8_t> bytes) {
    const auto parameters = record_at<DXVA_PictureParameters>(bytes);
    if (!require(parameters && describes_mpeg_picture(*parameters), "unsound picture parameters") ||
        !require(parameters->wDecodedPictureIndex == open_surface_, "parameters for another surface")) {
        return false;
    }
    // Logged ahead of the size limit below, so a picture that is refused as too large still
    // appears. That refusal is no breach.
    driver_.received.pictures.push_back({*parameters});

    const picture_fields_t fields = fields_of(*parameters);
    const int width = 16 * (parameters->wPicWidthInMBminus1 + 1);
    // A field counts only its own macroblock rows, and the surface holds both fields: 18 rows of a
    // field give 32 * 18 = 576 lines, as do 36 rows of a frame.
    const int height = (fields.is_field() ? 32 : 16) * (parameters->wPicHeightInMBminus1 + 1);
    if (static_cast<uint32_t>(width * height) > driver_.offer.max_pixels) return false;
    yuv_picture_t& target = picture(*open_surface_);
    // A second field goes into the picture that already holds the first, so it must not clear it
    // unless the size has changed.
    if (!parameters->bSecondField || target.width != width || target.height != height) target = {width, height};

    // The job keeps pointers into `pictures_`, whose length is fixed at construction. The
    // references are looked up after the target has its new size, because they are compared with
    // it.
    job_ = picture_job_t{.mpeg2 = driver_.offer.mpeg2,
                         .fields = fields,
                         .second_field = parameters->bSecondField != 0,
                         .target = &target,
                         .references = {reference(parameters->wForwardRefPictureIndex, target),
                                        reference(parameters->wBackwardRefPictureIndex, target)}};
    return true;
}

// Only an unknown surface is a breach; a picture of another size is left out quietly. The target
// itself can be a reference, as when a second field predicts from the first.
const yuv_picture_t* decoding_core::reference(uint16_t surface, const yuv_picture_t& target) {
    if (surface == DXVA_NO_PICTURE || !require(has_surface(surface), "no such reference")) return nullptr;
    const yuv_picture_t& held = picture(surface);
    return held.width == target.width && held.height == target.height ? &held : nullptr;
}

bool decoding_core::take_matrices(std::span<const uint8_t> bytes) {
    const auto matrices = record_at<DXVA_QmatrixData>(bytes);
    if (!require(matrices && matrices->bNewQmatrix[0] && matrices->bNewQmatrix[1], "incomplete matrices")) return false;
    // Stored with the current picture and not in the core, so each picture of raw slices needs
    // matrices of its own.
    received().matrices = matrices;
    return true;
}

bool decoding_core::take_batch(const submitted_buffer_t& control, const submitted_buffer_t& data) {
    const bool raw = transport_ == transport_e::RAW_SLICES;
    const bool suits = control.type == (raw ? DXVA2_BUFFER_SLICE_CONTROL : DXVA2_BUFFER_MACROBLOCK_CONTROL) &&
                       data.type == (raw ? DXVA2_BUFFER_BITSTREAM : DXVA2_BUFFER_RESIDUAL);
    if (!require(suits, "buffer types do not suit the configuration") || !require(control.size > 0, "empty batch") ||
        !require(raw == received().matrices.has_value(), "matrices go with raw slices, and only with them")) {
        return false;
    }

    // Decoding reads the logged copies and not the lent buffers. The result says only that the
    // batch was accepted, not how its decoding went.
    const received_batch_t& batch = received().batches.emplace_back(
        received_batch_t{copy_of(control), copy_of(data), control.first_macroblock, control.macroblock_count});
    if (raw) {
        decode_raw_slices(driver_.ledger, *received().matrices, *job_, batch);
    } else {
        decode_macroblock_records(driver_.ledger, transport_, received().parameters, *job_, batch);
    }
    return true;
}

}  // namespace mp2vdec::test
