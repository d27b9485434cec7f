/*
 * Runs the kernels of one conversion cell on lines of bytes and returns what they write. The
 * constructor turns two formats and a setup into a description, and from it picks the matrix cell,
 * the variant and the first plane to feed, and builds the blocks that the kernels take as their
 * last argument. After that, entries lists what can be tried, and run gives as many whole steps as
 * fit to the SIMD kernel and the rest of the line to the portable one. The free functions build
 * such lines and take them apart.
 */
#include "colour/kernels/cell_runner.h"

#include <algorithm>
#include <memory>
#include <new>

#include "colour/format/colour_description.h"
#include "colour/format/fourcc.h"
#include "platform/cpu.h"
#include "support/stage_description.h"

namespace mp2vdec::test {
namespace {

constexpr std::align_val_t VECTOR_ALIGNMENT{32};
constexpr size_t V210_LINE_ALIGNMENT = 128;

// Lines that end where their heap blocks end, and begin `skew` bytes after a whole vector.
class exact_lines {
public:
    exact_lines(const line_t& contents, size_t skew) {
        for (const std::vector<uint8_t>& plane : contents) {
            blocks_.emplace_back(static_cast<uint8_t*>(::operator new(skew + plane.size(), VECTOR_ALIGNMENT)));
            starts.push_back(blocks_.back().get() + skew);
            std::copy(plane.begin(), plane.end(), starts.back());
        }
    }

    std::vector<uint8_t*> from(const std::vector<size_t>& offsets) const {
        std::vector<uint8_t*> lines = starts;
        for (size_t p = 0; p < lines.size(); ++p) lines[p] += offsets[p];
        return lines;
    }

    std::vector<uint8_t*> starts;

private:
    struct release_t {
        void operator()(uint8_t* block) const { ::operator delete(block, VECTOR_ALIGNMENT); }
    };

    std::vector<std::unique_ptr<uint8_t, release_t>> blocks_;
};

ucc_conversion_desc_t describe_cell(ucc_format_e from, ucc_format_e to, const cell_setup_t& setup) {
    const signal_range_e range = setup.full_range ? UCC_RANGE_FULL : UCC_RANGE_SHORT;
    // A cell that reports itself as floating point only overrides a setup that asks for fixed
    // point.
    const bool float_only = ucc_conversion_matrix()[format_cell(from, to)].floating_point_only();
    ucc_conversion_desc_t desc = describe_stage(from, to, range, setup.floating_point || float_only);
    desc.source.colour = desc.destination.colour =
        colour_of(UCC_PRIMARIES_BT709, static_cast<matrix_coefficients_e>(setup.matrix), range);
    return desc;
}

}  // namespace

cell_runner::cell_runner(ucc_format_e source, ucc_format_e destination, const cell_setup_t& setup)
    : cell_runner(describe_cell(source, destination, setup)) {}

// With two planes on either side plane 0 is skipped, and index 0 of every list of lines then means
// plane 1. The members from and to are declared first, so they are ready when cell_ and
// first_plane_ read them.
cell_runner::cell_runner(const ucc_conversion_desc_t& desc)
    : from(*ucc_format_info_get(desc.source.format, spans_all_codes(desc.source.colour.range))),
      to(*ucc_format_info_get(desc.destination.format, spans_all_codes(desc.destination.colour.range))),
      cell_(ucc_conversion_matrix()[format_cell(from.format, to.format)]),
      variant_(desc.floating_point ? VARIANT_FLOAT : VARIANT_FIXED),
      first_plane_(from.plane_count == 2 || to.plane_count == 2 ? 1 : 0) {
    static xyz_table_store_t tables{CExtAllocator(nullptr)};
    blocks = build_main_blocks(desc, tables).value();
}

std::vector<entry_t> cell_runner::entries() const {
    static const uint32_t flags = cpu_detect().flags;
    std::vector<entry_t> entries{PORTABLE_ENTRY};
    if (cell_.find(TIER_SIMD16, variant_) && flags & CPU_FLAG_SSE41)
        entries.insert(entries.end(), {SIMD16_ENTRY, {"16-byte aligned", TIER_SIMD16, true}});
    if (cell_.find(TIER_SIMD32, variant_) && flags & CPU_FLAG_AVX2)
        entries.insert(entries.end(),
                       {{"32-byte unaligned", TIER_SIMD32, false}, {"32-byte aligned", TIER_SIMD32, true}});
    return entries;
}

std::vector<size_t> cell_runner::line_sizes(const ucc_format_info_t& side, uint32_t pixels) const {
    ucc_format_info_t sized = side;
    sized.set_size(pixels, 1);
    std::vector<size_t> sizes;
    for (uint32_t p = first_plane_; p < side.plane_count; ++p)
        sizes.push_back(sized.planes[p].bytes_of(sized.planes[p].width));
    return sizes;
}

line_t cell_runner::run(const entry_t& entry, const line_t& source, uint32_t pixels) const {
    // A byte that is left unwritten differs between the tiers.
    line_t result;
    // A V210 line grows to the next multiple of 128 bytes: 16 becomes 128, 128 stays, 129 becomes
    // 256.
    for (const size_t size : line_sizes(to, pixels))
        result.emplace_back(to.format == FORMAT_V210 ? (size + V210_LINE_ALIGNMENT - 1) & -V210_LINE_ALIGNMENT : size,
                            uint8_t(0x55 * (entry.tier + 1)));
    // The source starts one byte past a vector boundary for each entry, so aligned speaks of the
    // destination alone.
    const exact_lines in(source, 1), out(result, entry.aligned ? 0 : 1);

    const uint32_t width = pixels / pixels_per_unit();
    const ucc_kernel_group_t& simd = group(entry.tier);
    // A width of 37 with a step of 16 gives 37 - 5 = 32 units to the SIMD kernel and leaves 5. A
    // width below one step gives 0, and the SIMD call is skipped.
    const uint32_t share = entry.tier == TIER_PORTABLE ? 0 : width - width % simd.step;
    if (share > 0)
        (entry.aligned ? simd.aligned : simd.unaligned)(out.starts.data(), in.starts.data(), share, blocks.simd());
    const uint32_t done = share * pixels_per_unit();
    // The size of a line of done pixels is also the offset, plane by plane, at which the remainder
    // starts. The call is made even when no units remain.
    group(TIER_PORTABLE)
        .fallback(out.from(line_sizes(to, done)).data(), in.from(line_sizes(from, done)).data(), width - share,
                  blocks.portable());

    // The kernels wrote to the copies that exact_lines holds, so the bytes have to be brought back
    // into result.
    for (size_t p = 0; p < result.size(); ++p) std::copy_n(out.starts[p], result[p].size(), result[p].begin());
    return result;
}

std::string cell_name(ucc_format_e from, ucc_format_e to) {
    return std::string(ucc_find_format(from)->name) + " to " + ucc_find_format(to)->name;
}

line_t repeated(const line_t& line, size_t count) {
    line_t result(line.size());
    for (size_t p = 0; p < line.size(); ++p)
        for (size_t i = 0; i < count; ++i) result[p].insert(result[p].end(), line[p].begin(), line[p].end());
    return result;
}

line_t planar_line(const samples_t& samples, uint32_t depth) {
    line_t line;
    for (const std::vector<int32_t>& plane : samples)
        line.push_back(depth == 8 ? std::vector<uint8_t>(plane.begin(), plane.end())
                                  : plane_of(std::vector<uint16_t>(plane.begin(), plane.end())));
    return line;
}

// Words are read low byte first: 0x34, 0x12 gives 0x34 | 0x12 << 8 = 0x1234. The line must have
// three planes, each of whole words above depth 8.
samples_t planar_samples(const line_t& line, uint32_t depth) {
    samples_t samples;
    for (size_t p = 0; p < samples.size(); ++p)
        for (size_t i = 0; i < line[p].size(); i += depth == 8 ? 1 : 2)
            samples[p].push_back(depth == 8 ? line[p][i] : line[p][i] | line[p][i + 1] << 8);
    return samples;
}

}  // namespace mp2vdec::test
