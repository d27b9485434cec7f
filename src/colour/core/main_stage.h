// The stage that changes the pixel format: layout, depth, floating point and colour family.
#pragma once

#include "colour/core/planner.h"
#include "colour/format/conversion_desc.h"
#include "colour/format/transfer_tables.h"
#include "colour/stages/stage.h"

namespace mp2vdec {

// What a step's input and output are, for the coefficient builders. The arithmetic is left at fixed point.
ucc_conversion_desc_t ucc_describe_conversion(const ucc_plan_step_t& step, const ucc_settings_t& settings);

// UCC_INVALID when the colour descriptions give no usable coefficients.
ucc_status_e ucc_stage_main_setup(ucc_stage_t& stage, const ucc_plan_step_t& step, const ucc_settings_t& settings,
                                  xyz_table_store_t& tables);

}  // namespace mp2vdec
