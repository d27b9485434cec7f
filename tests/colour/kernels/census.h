// Every kernel of every format cell, written out by hand family by family, for the matrix to be held to.
#pragma once

#include <compare>
#include <cstdint>
#include <map>
#include <ostream>
#include <string>
#include <tuple>
#include <utility>

#include "colour/format/kernel.h"

namespace mp2vdec::test {

using format_pair_t = std::pair<ucc_format_e, ucc_format_e>;

// The kernel of one group of a cell, by the name of its first entry, with its step.
struct listed_kernel_t {
    std::string name;
    uint32_t step = 0;

    auto operator<=>(const listed_kernel_t&) const = default;

    friend std::ostream& operator<<(std::ostream& out, const listed_kernel_t& kernel) {
        return out << kernel.name << ", step " << kernel.step;
    }
};

using group_key_t = std::tuple<format_pair_t, kernel_tier_e, kernel_variant_e>;

struct kernel_census_t {
    std::map<group_key_t, listed_kernel_t> groups;
    std::map<format_pair_t, bool> cells;  // every cell, and whether the planner copies its planes
};

// As the tables of the kernel families list them, with the kernels that the engine adds to them.
const kernel_census_t& listed_format_kernels();

// What the conversion matrix holds.
kernel_census_t registered_format_kernels();

// "32-byte fixed point", and with its cell "YV24 to BGRA, 32-byte fixed point".
std::string group_name(kernel_tier_e tier, kernel_variant_e variant);
std::string group_name(const group_key_t& key);

// "YUV to RGB".
std::string family_pair_name(const format_pair_t& cell);

// A cell has the floating-point arithmetic only when it has no portable kernel in the fixed-point or default group.
bool floating_point_only(const kernel_census_t& census, const format_pair_t& cell);

}  // namespace mp2vdec::test
