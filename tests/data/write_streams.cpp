// Writes into the current folder the streams that no encoder makes. Built and run by make_streams.

#include <fstream>

#include "support/code_lists.h"
#include "support/random_stream.h"

namespace mp2vdec::test {
namespace {

constexpr sequence_fields_t MPEG1 = {.mpeg2 = false, .width = 80, .height = 48};
constexpr sequence_fields_t WIDE = {.width = 640, .height = 16};

constexpr sequence_fields_t interlaced(sampling_e sampling, int height) {
    return {.width = 64, .height = height, .sampling = sampling, .progressive = false};
}

constexpr std::pair<const char*, stream_recipe_t> STREAMS[] = {
    // Apart, because ffmpeg predicts the skipped macroblocks of a full-pel B picture with half their vectors.
    {"noise_mpeg1.m1v", {1, MPEG1, "IPBBPBP", false}},
    {"noise_full_pel.m1v", {8, MPEG1, "IPPPP"}},
    {"noise_frames.m2v", {2, interlaced(sampling_e::YUV420, 64), "IPPPBBP"}},
    {"noise_fields.m2v", {3, interlaced(sampling_e::YUV420, 96), "ippbbipp"}},
    {"noise_mixed.m2v", {4, interlaced(sampling_e::YUV420, 64), "IpPbBiBpPb"}},
    {"noise_422.m2v", {5, interlaced(sampling_e::YUV422, 64), "IpPPbB"}},
    {"noise_444.m2v", {6, interlaced(sampling_e::YUV444, 64), "iPppBb"}},
    {"noise_wide.m2v", {7, WIDE, "IPBP"}},
};

// Each pair of run and level that has a code, alone in a block and so coarsely quantised that the next level would
// show: one picture coded with Table B.14, one with Table B.15.
bytes_t every_coefficient_code() {
    std::vector<block_fields_t> blocks;
    for (const auto& list : coefficient_codes({}, true).lists) {
        for (const run_level_code_t& code : list) blocks.push_back({.coefficients = {{code.run, code.level}}});
    }

    constexpr sequence_fields_t SEQUENCE = {.width = 320, .height = 16};
    blocks.resize(SEQUENCE.mb_width() * SEQUENCE.blocks_per_macroblock());
    stream_writer out;
    out.sequence(SEQUENCE).gop();
    for (const bool intra_vlc_format : {false, true}) {
        out.picture({.temporal_reference = intra_vlc_format, .intra_vlc_format = intra_vlc_format});
        out.slice({.quantiser_code = 8});
        for (auto first = blocks.begin(); first != blocks.end(); first += SEQUENCE.blocks_per_macroblock()) {
            out.macroblock({.intra = true, .blocks = {first, first + SEQUENCE.blocks_per_macroblock()}});
        }
    }
    return out.sequence_end().bytes();
}

void save(const char* name, const bytes_t& bytes) {
    std::ofstream file(name, std::ios::binary);
    file.exceptions(std::ios::failbit | std::ios::badbit);
    file.write(reinterpret_cast<const char*>(bytes.data()), std::ssize(bytes));
}

}  // namespace
}  // namespace mp2vdec::test

int main() {
    using namespace mp2vdec::test;
    for (const auto& [name, recipe] : STREAMS) save(name, random_stream(recipe));
    save("coefficient_codes.m2v", every_coefficient_code());
}
