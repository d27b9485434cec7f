// The two records that open an accelerated picture.
#pragma once

#include "decoder/hwaccel/api/dxva_buffers.h"
#include "decoder/hwaccel/protocol.h"

namespace mp2vdec {

// Whether the configuration's records can say all that an accelerator must know to get the picture right.
bool can_describe_picture(const hw_frame_info_t& info, const hw_decode_config_t& config);

void fill_picture_parameters(DXVA_PictureParameters* record, const hw_frame_info_t& info,
                             const hw_decode_config_t& config);

// Leaves alone the chroma matrices that the stream did not load.
void fill_quantiser_matrices(DXVA_QmatrixData* record, const hw_frame_info_t& info);

}  // namespace mp2vdec
