// The stand-in accelerator's decoder of raw slices. All it knows of the headers is in the records that it was sent.
#pragma once

#include "support/accelerator/ledger.h"
#include "support/accelerator/received.h"
#include "support/accelerator/reconstruction.h"

namespace mp2vdec::test {

// A slice ends where it turns out malformed, which is no breach: the host sends slices unread.
void decode_raw_slices(call_ledger& ledger, const DXVA_QmatrixData& matrices, const picture_job_t& picture,
                       const received_batch_t& batch);

}  // namespace mp2vdec::test
