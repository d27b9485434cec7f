/*
 * Chooses the slice decoder class from the agreed configuration and the standard of the stream,
 * and passes the final flush on to the hardware base class.
 */
#include "decoder/hwaccel/slices/factory.h"

#include "decoder/hwaccel/slices/offhost_coder.h"
#include "decoder/hwaccel/slices/raw_slice.h"

namespace mp2vdec {

host_ptr<c_slice> create_hardware_slice(const CExtAllocator& allocator, const hw_decode_config_t& config, bool mpeg2,
                                        i_batch_target& target) {
    // This test comes first because one raw class serves both standards, whatever the residual
    // settings say.
    if (config.ConfigBitstreamRaw) return make_host<c_slice_hardware_mpeg2_raw>(allocator, target);
    if (!config.ConfigResidDiffAccelerator) return nullptr;
    if (config.Config4GroupedCoefs) {
        if (mpeg2) return make_host<c_slice_hardware_mpeg2_offhost_idct_coef4group>(allocator, config, target);
        return make_host<c_slice_hardware_mpeg1_offhost_idct_coef4group>(allocator, config, target);
    }
    if (mpeg2) return make_host<c_slice_hardware_mpeg2_offhost_idct_coefsingle>(allocator, config, target);
    return make_host<c_slice_hardware_mpeg1_offhost_idct_coefsingle>(allocator, config, target);
}

// The cast is unchecked, so a slice decoder that does not derive from c_slice_hardware must not be
// passed in.
bool submit_last_batch(c_slice& slice) { return static_cast<c_slice_hardware&>(slice).submit_last_batch(); }

}  // namespace mp2vdec
