// Writes into the current folder the streams that no encoder makes. Built and run by make_streams.

#include <fstream>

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

}  // namespace
}  // namespace mp2vdec::test

int main() {
    for (const auto& [name, recipe] : mp2vdec::test::STREAMS) {
        const auto bytes = mp2vdec::test::random_stream(recipe);
        std::ofstream file(name, std::ios::binary);
        if (!file.write(reinterpret_cast<const char*>(bytes.data()), std::ssize(bytes))) return 1;
    }
}
