/*
 * Classifies a pair of transfer codes by a chain of tests in which the first match wins, treating
 * the four SDR codes as one.
 */
#include "colour/stages/hdr/hdr_mode.h"

#include <mp2vdec/colour.h>

namespace mp2vdec {
namespace {

bool is_sdr(int32_t transfer) {
    return transfer == UCC_TRANSFER_BT709 || transfer == UCC_TRANSFER_BT601 || transfer == UCC_TRANSFER_BT2020_10 ||
           transfer == UCC_TRANSFER_BT2020_12;
}

}  // namespace

ucc_hdr_mode_e ucc_hdr_mode(int32_t source, int32_t destination) {
    // Comes first so that equal codes need no conversion even when they are none of those tested
    // below.
    if (source == destination) return HDR_MODE_NONE;
    if (destination == UCC_TRANSFER_HLG && source == UCC_TRANSFER_PQ) return HDR_MODE_PQ_TO_HLG;
    if (destination == UCC_TRANSFER_PQ && source == UCC_TRANSFER_HLG) return HDR_MODE_HLG_TO_PQ;
    if (destination == UCC_TRANSFER_PQ && is_sdr(source)) return HDR_MODE_SDR_TO_PQ;
    if (is_sdr(destination) && source == UCC_TRANSFER_PQ) return HDR_MODE_PQ_TO_SDR;
    if (is_sdr(destination) && (source == UCC_TRANSFER_HLG || is_sdr(source))) return HDR_MODE_NONE;
    // Reached by SDR to HLG, for instance.
    return HDR_MODE_INCOMPATIBLE;
}

}  // namespace mp2vdec
