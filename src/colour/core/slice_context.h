// One horizontal band of the destination, with its own copy of the whole chain. Slices share nothing that is written
// while they run.
#pragma once

#include <array>

#include "colour/core/planner.h"
#include "colour/core/stage_graph.h"
#include "colour/core/stage_setup.h"
#include "platform/memory.h"

namespace mp2vdec {

class ucc_slice_context_t {
public:
    // `band` is in lines of the destination, and starts and ends on whole lines of every plane.
    ucc_slice_context_t(const CExtAllocator& allocator, line_range_t band);

    // Builds the graph, once, for pictures with the pitches and alignment of these. `report` hears why the colour
    // descriptions give no usable coefficients, if they do not. Throws std::bad_alloc.
    ucc_status_e ucc_build_slice_pipeline(const ucc_plan_t& plan, const ucc_conversion_t& conversion,
                                          const ucc_pictures_t& pictures, ucc_shared_tables_t& tables,
                                          const ucc_report_t& report);

    // When this returns, another thread may be told that the band is written.
    void run(const ucc_pictures_t& pictures);

private:
    // The end of the chain of one destination plane.
    struct sink_t {
        ucc_stage_link_t* link = nullptr;  // null for a plane that the format lacks
        uint32_t line_shift = 0;           // from lines of the picture to lines of the plane
    };

    ucc_stage_link_t& add_link(const ucc_plane_info_t& plane);
    void ucc_build_stage_links(const ucc_plan_t& plan, const ucc_format_info_t& destination);
    void attach(const ucc_pictures_t& pictures);
    bool is_sink(const ucc_stage_link_t* link) const;
    size_t destination_alignment(const ucc_linked_stage_t& stage) const;
    void ucc_alloc_link_buffers();
    void pull_line_groups(void (*pull)(ucc_linked_stage_t&, int32_t));

    line_range_t band_;
    host_vector<ucc_linked_stage_t> stages_;  // in chain order
    host_vector<ucc_stage_link_t> links_;
    std::array<ucc_stage_link_t*, MAX_PLANES> sources_{};
    std::array<sink_t, MAX_PLANES> sinks_;
};

}  // namespace mp2vdec
