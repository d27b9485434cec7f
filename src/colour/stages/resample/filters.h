// The continuous filters from which the resampling stages take their weights.
#pragma once

#include "colour/format/settings.h"

namespace mp2vdec {

// The weight at a distance x >= 0 from the centre, in samples.
using ucc_filter_fn_t = double (*)(double x);

double ucc_filter_catmull_rom(double x);
double ucc_filter_lanczos2(double x);
double ucc_filter_lanczos3(double x);
double ucc_filter_mitchell(double x);  // Mitchell-Netravali with B = C = 1/3
double ucc_filter_quadratic(double x);
double ucc_filter_gauss_2(double x);
double ucc_filter_gauss_0_5625(double x);

// Catmull-Rom for a code that names no filter.
ucc_filter_fn_t resample_filter(ucc_resample_filter_e code);

}  // namespace mp2vdec
