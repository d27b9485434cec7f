// The checks of colour descriptions, alone and in pairs. Each answers whether validation may go on.
#pragma once

#include <mp2vdec/colour.h>

#include <array>

#include "colour/core/report.h"

namespace mp2vdec {

// `which` is "source" or "destination".
bool ucc_validate_color_description(ucc_report_t& report, ucc_color_description_t& colour, bool check_light_levels,
                                    const char* which);

// Each Automatic code takes the other description's; where both are Automatic, both become BT.709.
void ucc_resolve_auto_color(ucc_color_description_t& destination, ucc_color_description_t& source);

// Whether the source's codes convert to the destination's.
bool ucc_validate_color_enums(ucc_report_t& report, ucc_color_description_t& destination,
                              ucc_color_description_t& source);

// Three decimals, with halves rounded away from zero and a point whatever the locale.
std::array<char, 48> ucc_float_to_text(float value);

}  // namespace mp2vdec
