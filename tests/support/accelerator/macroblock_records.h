// The stand-in accelerator's reader of off-host IDCT buffers: macroblock control records and their residuals.
#pragma once

#include "support/accelerator/ledger.h"
#include "support/accelerator/offer.h"
#include "support/accelerator/received.h"
#include "support/accelerator/reconstruction.h"

namespace mp2vdec::test {

void decode_macroblock_records(call_ledger& ledger, transport_e transport, const DXVA_PictureParameters& parameters,
                               const picture_job_t& picture, const received_batch_t& batch);

}  // namespace mp2vdec::test
