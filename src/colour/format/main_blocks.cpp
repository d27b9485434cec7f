/*
 * Derives the coefficients of a conversion from its pair of colour families, then lays those same
 * coefficients out for the SIMD kernel, and returns the two blocks in one record. Because the SIMD
 * block is computed from the finished coefficients, both kernels work from the same numbers.
 * Unusable coefficients come back as an empty optional before a SIMD block is built.
 */
#include "colour/format/main_blocks.h"

namespace mp2vdec {
namespace {

// A kernel between XYZ formats is handed no block at all.
struct address_of_t {
    const void* operator()(std::monostate) const { return nullptr; }
    const void* operator()(const auto& block) const { return &block; }
};

// Being constexpr, this can serve as a case label. Families run from 0 to 2, so each pair has its
// own number: YUV to XYZ is 3 * 0 + 2 = 2, XYZ to RGB is 3 * 2 + 1 = 7.
constexpr int family_pair(colour_family_e source, colour_family_e destination) { return 3 * source + destination; }

// For a pair with one SIMD block for both kinds of arithmetic.
template <typename Coefs, typename Params>
main_blocks_t with_params(const Coefs& coefs, Params (&params)(const Coefs&)) {
    return {coefs, params(coefs)};
}

// For a pair with a YUV side and a SIMD block for each kind.
template <typename Coefs, typename Float, typename Fixed>
std::optional<main_blocks_t> with_params(const std::optional<Coefs>& coefs, const ucc_conversion_desc_t& desc,
                                         Float (&float_params)(const Coefs&),
                                         Fixed (&fixed_params)(const Coefs&, uint32_t)) {
    // This test must come before the dereferences below; the empty result passes unchanged through
    // build_main_blocks.
    if (!coefs) return std::nullopt;
    if (desc.floating_point) return main_blocks_t{*coefs, float_params(*coefs)};
    return main_blocks_t{*coefs, fixed_params(*coefs, desc.depth)};
}

}  // namespace

// The address lies inside this record, so it holds only while the record lives and stays where it
// is. A copy has blocks of its own.
const void* main_blocks_t::portable() const { return std::visit(address_of_t{}, coefs); }

const void* main_blocks_t::simd() const { return std::visit(address_of_t{}, params); }

std::optional<main_blocks_t> build_main_blocks(const ucc_conversion_desc_t& desc, xyz_table_store_t& store) {
    switch (family_pair(desc.source.family, desc.destination.family)) {
        case family_pair(FAMILY_YUV, FAMILY_YUV): return with_params(ucc_coefs_yuv_to_yuv(desc), ucc_params_yuv_to_yuv);
        case family_pair(FAMILY_YUV, FAMILY_RGB):
            return with_params(ucc_coefs_yuv_to_rgb(desc), desc, ucc_params_yuv_to_rgb_float,
                               ucc_params_yuv_to_rgb_fixed);
        case family_pair(FAMILY_YUV, FAMILY_XYZ):
            return with_params(ucc_coefs_yuv_to_xyz(desc, store), desc, ucc_params_yuv_to_xyz_float,
                               ucc_params_yuv_to_xyz_fixed);
        case family_pair(FAMILY_RGB, FAMILY_YUV):
            return with_params(ucc_coefs_rgb_to_yuv(desc), desc, ucc_params_rgb_to_yuv_float,
                               ucc_params_rgb_to_yuv_fixed);
        case family_pair(FAMILY_RGB, FAMILY_RGB): return with_params(ucc_coefs_rgb_to_rgb(desc), ucc_params_rgb_to_rgb);
        case family_pair(FAMILY_RGB, FAMILY_XYZ):
            // These coefficients are not optional, so the pair cannot fail, and the choice of
            // arithmetic is made here rather than in with_params.
            if (desc.floating_point) return with_params(ucc_coefs_rgb_to_xyz(desc, store), ucc_params_rgb_to_xyz_float);
            return with_params(ucc_coefs_rgb_to_xyz(desc, store), ucc_params_rgb_to_xyz_fixed);
        case family_pair(FAMILY_XYZ, FAMILY_YUV):
            return with_params(ucc_coefs_xyz_to_yuv(desc, store), desc, ucc_params_xyz_to_yuv_float,
                               ucc_params_xyz_to_yuv_fixed);
        case family_pair(FAMILY_XYZ, FAMILY_RGB):
            return with_params(ucc_coefs_xyz_to_rgb(desc, store), ucc_params_xyz_to_rgb);
        // XYZ to XYZ ends here with a record whose variants hold monostate. That is a success,
        // unlike nullopt, and both kernels are then given null.
        default: return main_blocks_t{};
    }
}

}  // namespace mp2vdec
