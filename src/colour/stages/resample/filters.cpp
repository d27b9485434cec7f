/*
 * Computes the weight of an input from its distance to the centre, with one pure function for each
 * filter and a lookup from the setting's code. The piecewise functions test only upper bounds, so
 * the caller has to pass a distance without its sign.
 */
#include "colour/stages/resample/filters.h"

#include <cmath>
#include <numbers>

namespace mp2vdec {
namespace {

double lanczos(double x, double lobes) {
    // At 0 the formula below would divide 0 by 0.
    if (x == 0) return 1;
    if (x >= lobes) return 0;
    const double a = std::numbers::pi * x;
    const double b = a / lobes;
    return std::sin(a) / a * (std::sin(b) / b);
}

}  // namespace

double ucc_filter_catmull_rom(double x) {
    if (x < 1) return 1.5 * x * x * x - 2.5 * x * x + 1;
    if (x < 2) return -0.5 * x * x * x + 2.5 * x * x - 4 * x + 2;
    return 0;
}

double ucc_filter_lanczos2(double x) { return lanczos(x, 2); }

double ucc_filter_lanczos3(double x) { return lanczos(x, 3); }

double ucc_filter_mitchell(double x) {
    // Does not pass through the samples: the weights at 0 and 1 are 8/9 and 1/18, which still sum
    // to 1 over both sides.
    if (x < 1) return 7.0 / 6 * x * x * x - 2 * x * x + 8.0 / 9;
    if (x < 2) return -7.0 / 18 * x * x * x + 2 * x * x - 10.0 / 3 * x + 16.0 / 9;
    return 0;
}

double ucc_filter_quadratic(double x) {
    if (x < 1) return 0.5 - x * x / 4;
    if (x < 2) return x * x / 4 - x + 1;
    return 0;
}

// Never reaches 0, so the caller must bound its reach, and weights at whole distances sum to about
// 1.5, not 1.
double ucc_filter_gauss_2(double x) { return std::pow(2.0, -2 * x * x); }

double ucc_filter_gauss_0_5625(double x) { return std::pow(2.0, -0.5625 * x * x); }

ucc_filter_fn_t resample_filter(ucc_resample_filter_e code) {
    switch (code) {
        case FILTER_LANCZOS2: return ucc_filter_lanczos2;
        case FILTER_MITCHELL: return ucc_filter_mitchell;
        case FILTER_QUADRATIC: return ucc_filter_quadratic;
        case FILTER_GAUSS_2: return ucc_filter_gauss_2;
        case FILTER_GAUSS_0_5625: return ucc_filter_gauss_0_5625;
        default: return ucc_filter_catmull_rom;
    }
}

}  // namespace mp2vdec
