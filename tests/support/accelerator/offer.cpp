/*
 * Translates between a transport and the DXVA configuration flags that express it, in both
 * directions and for both API generations. The flags are chosen once, for DXVA 1, and copied into
 * the DXVA 2 structure. Both ways back pass the same four flags to one shared decision. A new
 * transport therefore has to be added to the choice of flags and to that decision alike, or it
 * won't survive the round trip.
 */
#include "support/accelerator/offer.h"

namespace mp2vdec::test {
namespace {

bool has_residuals(transport_e transport) {
    return transport != transport_e::RAW_SLICES && transport != transport_e::MOTION_COMPENSATION_ONLY;
}

// The order settles flags that are set together: raw slices win over the rest, and groups win over
// raster order.
transport_e transport_of(bool raw, bool residuals, bool raster, bool groups) {
    if (raw) return transport_e::RAW_SLICES;
    if (!residuals) return transport_e::MOTION_COMPENSATION_ONLY;
    if (groups) return transport_e::GROUPS_OF_FOUR;
    return raster ? transport_e::SINGLE_COEFFICIENTS_IN_RASTER : transport_e::SINGLE_COEFFICIENTS;
}

// Three transports share the IDCT mode, so the GUID alone doesn't identify a transport; the
// configuration does.
GUID dxva2_mode(transport_e transport) {
    if (transport == transport_e::RAW_SLICES) return DXVA2_ModeMPEG2_VLD;
    return has_residuals(transport) ? DXVA2_ModeMPEG2_IDCT : DXVA2_ModeMPEG2_MoComp;
}

}  // namespace

DXVA_ConfigPictureDecode dxva1_config(transport_e transport) {
    // Value initialisation leaves each flag that isn't set below at zero.
    DXVA_ConfigPictureDecode config{};
    config.guidConfigBitstreamEncryption = DXVA_NoEncrypt;
    config.guidConfigMBcontrolEncryption = DXVA_NoEncrypt;
    config.guidConfigResidDiffEncryption = DXVA_NoEncrypt;
    config.bConfigBitstreamRaw = transport == transport_e::RAW_SLICES;
    config.bConfigResidDiffHost = transport == transport_e::MOTION_COMPENSATION_ONLY;
    config.bConfigResidDiffAccelerator = has_residuals(transport);
    config.bConfigHostInverseScan = transport == transport_e::SINGLE_COEFFICIENTS_IN_RASTER;
    config.bConfig4GroupedCoefs = transport == transport_e::GROUPS_OF_FOUR;
    return config;
}

DXVA2_ConfigPictureDecode dxva2_config(transport_e transport) {
    const DXVA_ConfigPictureDecode narrow = dxva1_config(transport);
    DXVA2_ConfigPictureDecode config{};
    config.guidConfigBitstreamEncryption = DXVA_NoEncrypt;
    config.guidConfigMBcontrolEncryption = DXVA_NoEncrypt;
    config.guidConfigResidDiffEncryption = DXVA_NoEncrypt;
    config.ConfigBitstreamRaw = narrow.bConfigBitstreamRaw;
    config.ConfigResidDiffHost = narrow.bConfigResidDiffHost;
    config.ConfigResidDiffAccelerator = narrow.bConfigResidDiffAccelerator;
    config.ConfigHostInverseScan = narrow.bConfigHostInverseScan;
    config.Config4GroupedCoefs = narrow.bConfig4GroupedCoefs;
    return config;
}

transport_e transport_of(const DXVA_ConfigPictureDecode& config) {
    return transport_of(config.bConfigBitstreamRaw, config.bConfigResidDiffAccelerator, config.bConfigHostInverseScan,
                        config.bConfig4GroupedCoefs);
}

transport_e transport_of(const DXVA2_ConfigPictureDecode& config) {
    return transport_of(config.ConfigBitstreamRaw, config.ConfigResidDiffAccelerator, config.ConfigHostInverseScan,
                        config.Config4GroupedCoefs);
}

offer_t::offer_t(transport_e transport) {
    dxva1.configs = {dxva1_config(transport)};
    // One decoder with one configuration, its mode GUID and its flags derived from the same
    // transport so that they agree.
    dxva2.decoders = {{dxva2_mode(transport), {dxva2_config(transport)}}};
}

}  // namespace mp2vdec::test
