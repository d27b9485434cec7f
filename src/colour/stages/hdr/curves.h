// The PQ, HLG and SDR transfer curves. Signals run from 0 to 1, luminance is in cd/m².
#pragma once

#include <cstdint>

namespace mp2vdec {

inline constexpr double PQ_PEAK = 10000;

inline constexpr uint32_t HDR_CODE_COUNT = 65536;
inline constexpr double HDR_MAX_CODE = HDR_CODE_COUNT - 1;

// The code of a signal. Both give 0 for one that is not a number.
uint16_t truncated_code(double signal);
uint16_t rounded_code(double signal);

// The luminance range of a display.
struct ucc_hdr_display_t {
    ucc_hdr_display_t(double min, double max);

    bool operator==(const ucc_hdr_display_t&) const = default;

    double min_luminance;
    double max_luminance;
    double luminance_range;
    double system_gamma;  // of HLG at this peak, ITU-R BT.2100 Table 5; below 1 for peaks under 334 cd/m²
};

// SMPTE ST 2084. The luminance is limited to the display's range and lifted by its black.
double ucc_pq_eotf(const ucc_hdr_display_t& display, double signal);
double pq_inverse_eotf(double luminance);

// ITU-R BT.2100 Table 5, between scene light from 0 to 1 and the signal.
double ucc_hlg_oetf(double light);
double hlg_inverse_oetf(double signal);

// The factors by which the HLG OOTF and its inverse scale the components of a pixel with this relative luminance.
// Both are 0 for black.
double hlg_ootf_gain(const ucc_hdr_display_t& display, double scene_luminance);
double hlg_inverse_ootf_gain(const ucc_hdr_display_t& display, double display_luminance);

// The scene light of one component of a displayed pixel, at most 1.
double ucc_hdr_inverse_ootf(const ucc_hdr_display_t& display, double component, double luminance);

double bt709_oetf(double light);

// The alternative function of ITU-R BT.1886 Appendix 1, for a display whose black is 0.
double bt1886_eotf(double signal, double white);

// The EETF of ITU-R BT.2390, which fits a PQ signal mastered for one display to the range of another.
class tone_curve_t {
public:
    tone_curve_t(const ucc_hdr_display_t& source, const ucc_hdr_display_t& target);

    // The luminance that the target shows for a PQ signal.
    double luminance(double signal) const;

private:
    double roll_off(double level) const;

    // Levels are PQ signals scaled so that the source's black is 0 and its peak 1.
    double black_signal_, signal_range_;
    double min_level_, max_level_, knee_level_;
};

}  // namespace mp2vdec
