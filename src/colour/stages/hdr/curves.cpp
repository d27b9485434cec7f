/*
 * Converts between HDR signals, light and integer codes, and maps tones from one display to
 * another. PQ light is absolute luminance, while HLG light is relative to the display's range. The
 * tone curve measures levels as PQ signals between the source's black and peak, rolls off the
 * highlights, shifts black and returns luminance.
 */
#include "colour/stages/hdr/curves.h"

#include <algorithm>
#include <cmath>

namespace mp2vdec {
namespace {

constexpr double PQ_M1 = 0.1593017578125;
constexpr double PQ_M2 = 78.84375;
// C1 equals C3 - C2 + 1, so that signal 1 corresponds to PQ_PEAK.
constexpr double PQ_C1 = 0.8359375;
constexpr double PQ_C2 = 18.8515625;
constexpr double PQ_C3 = 18.6875;

constexpr double HLG_A = 0.17883277;
constexpr double HLG_B = 0.28466892;
constexpr double HLG_C = 0.55991073;

// The black of the reference display against which the tone curve measures PQ signals.
constexpr double REFERENCE_BLACK = 0.0001;

// Without the clamp, pq_inverse_eotf would raise a negative number to a fraction, which gives NaN.
double reference_signal(double luminance) { return pq_inverse_eotf(std::max(luminance - REFERENCE_BLACK, 0.0)); }

// With a negative exponent, zero luminance would give infinity, and infinity times a zero
// component is NaN.
double gain(double luminance, double exponent) { return luminance == 0 ? 0 : std::pow(luminance, exponent); }

}  // namespace

uint16_t truncated_code(double signal) {
    return signal > 0 ? static_cast<uint16_t>(std::min(signal, 1.0) * HDR_MAX_CODE) : 0;
}

uint16_t rounded_code(double signal) {
    return signal > 0 ? static_cast<uint16_t>(std::lround(std::min(signal, 1.0) * HDR_MAX_CODE)) : 0;
}

// system_gamma is 1.2 at a peak of 1000 and about 1.33 at 2000. max must exceed min, as
// luminance_range is a divisor.
ucc_hdr_display_t::ucc_hdr_display_t(double min, double max)
    : min_luminance(min),
      max_luminance(max),
      luminance_range(max - min),
      system_gamma(1.2 + 0.42 * std::log10(max / 1000)) {}

double ucc_pq_eotf(const ucc_hdr_display_t& display, double signal) {
    const double p = std::pow(signal, 1 / PQ_M2);
    // Below C1 the next power would have a negative base, so such signals count as black.
    if (p <= PQ_C1) return display.min_luminance;
    const double y = std::pow((p - PQ_C1) / (PQ_C2 - PQ_C3 * p), 1 / PQ_M1);
    return display.luminance_range * std::min(y * PQ_PEAK / display.luminance_range, 1.0) + display.min_luminance;
}

double pq_inverse_eotf(double luminance) {
    const double y = std::pow(luminance / PQ_PEAK, PQ_M1);
    return std::pow((PQ_C1 + PQ_C2 * y) / (1 + PQ_C3 * y), PQ_M2);
}

double ucc_hlg_oetf(double light) {
    return light > 1.0 / 12 ? HLG_A * std::log(12 * light - HLG_B) + HLG_C : std::sqrt(3 * light);
}

double hlg_inverse_oetf(double signal) {
    return signal <= 0.5 ? signal * signal / 3 : (std::exp((signal - HLG_C) / HLG_A) + HLG_B) / 12;
}

double hlg_ootf_gain(const ucc_hdr_display_t& display, double scene_luminance) {
    return gain(scene_luminance, display.system_gamma - 1);
}

double hlg_inverse_ootf_gain(const ucc_hdr_display_t& display, double display_luminance) {
    // With Yd = Ys^g, the gain back is Ys / Yd = Ys^(1 - g) = Yd^((1 - g) / g).
    return gain(display_luminance, (1 - display.system_gamma) / display.system_gamma);
}

double ucc_hdr_inverse_ootf(const ucc_hdr_display_t& display, double component, double luminance) {
    const auto relative = [&](double value) { return (value - display.min_luminance) / display.luminance_range; };
    return std::min(relative(component) * hlg_inverse_ootf_gain(display, relative(luminance)), 1.0);
}

double bt709_oetf(double light) { return light < 0.0181 ? 4.5 * light : 1.099 * std::pow(light, 0.45) - (1.099 - 1); }

double bt1886_eotf(double signal, double white) {
    constexpr double KNEE = 0.35, UPPER_GAMMA = 2.6, LOWER_GAMMA = 3.0;
    // The factor 0.35^(2.6 - 3.0) makes both branches meet at the knee.
    if (signal < KNEE) return white * std::pow(KNEE, UPPER_GAMMA - LOWER_GAMMA) * std::pow(signal, LOWER_GAMMA);
    return white * std::pow(signal, UPPER_GAMMA);
}

// Later initialisers read earlier members, so the class must declare them in this order. A
// max_level_ of 0.8 puts the knee at 0.7.
tone_curve_t::tone_curve_t(const ucc_hdr_display_t& source, const ucc_hdr_display_t& target)
    : black_signal_(reference_signal(source.min_luminance)),
      signal_range_(reference_signal(source.max_luminance) - black_signal_),
      min_level_((reference_signal(target.min_luminance) - black_signal_) / signal_range_),
      max_level_((reference_signal(target.max_luminance) - black_signal_) / signal_range_),
      knee_level_(1.5 * max_level_ - 0.5) {}

double tone_curve_t::roll_off(double level) const {
    if (level < knee_level_ || knee_level_ == 1) return level;
    // A cubic Hermite curve leaves the knee with slope 1 and reaches max_level_ with slope 0 at
    // level 1. With knee 0.7 and maximum 0.8, level 0.85 has t = 0.5 and becomes 0.7875. A knee of
    // 1 would divide by zero here.
    const double t = (level - knee_level_) / (1 - knee_level_);
    const double t2 = t * t, t3 = t2 * t;
    return (2 * t3 - 3 * t2 + 1) * knee_level_ + (t3 - 2 * t2 + t) * (1 - knee_level_) +
           (-2 * t3 + 3 * t2) * max_level_;
}

double tone_curve_t::luminance(double signal) const {
    const double level = roll_off((signal - black_signal_) / signal_range_);

    // The shift of black fades out towards the peak. Beyond the peak it grows again, and must not darken.
    const double black_shift = std::pow(1 - level, 4) * min_level_;
    const double lifted = (level > 1 ? std::max(black_shift, 0.0) : black_shift) + level;
    const double mapped = std::min(lifted * signal_range_ + black_signal_, 1.0);
    // This display's minimum adds back the REFERENCE_BLACK that reference_signal subtracted.
    return ucc_pq_eotf({REFERENCE_BLACK, PQ_PEAK}, mapped);
}

}  // namespace mp2vdec
