// Turns a step of the plan into the description that its kind of stage wants, and calls that stage's set-up.
#pragma once

#include "colour/core/planner.h"
#include "colour/core/report.h"
#include "colour/format/transfer_tables.h"
#include "colour/stages/hdr/hdr_context.h"
#include "colour/stages/stage.h"

namespace mp2vdec {

// The look-up tables of an engine instance. They are slow to build, so they outlive its graphs. Set-ups write them;
// running slices only read them.
struct ucc_shared_tables_t {
    explicit ucc_shared_tables_t(const CExtAllocator& allocator) : xyz(allocator), hdr(allocator) {}

    xyz_table_store_t xyz;
    ucc_hdr_context_t hdr;
};

// UCC_INVALID when the colour descriptions give no usable coefficients, which `report` is told of. Throws
// std::bad_alloc.
ucc_status_e ucc_stage_setup(ucc_stage_t& stage, const ucc_plan_step_t& step, const ucc_conversion_t& conversion,
                             ucc_shared_tables_t& tables, const ucc_report_t& report);

}  // namespace mp2vdec
