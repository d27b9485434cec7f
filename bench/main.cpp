// benchmarks [--benchmark_...] [STREAM...]
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <span>

#include "decoding.h"

int main(int argc, char** argv) {
    // Takes its own options out of argv and lowers argc, so what remains is read as stream paths
    // and argc is 1 when there are none.
    benchmark::Initialize(&argc, argv);
    for (const char* path : std::span(argv + 1, argv + argc)) {
        std::ifstream file(path, std::ios::binary);
        if (!file) {
            std::cerr << "cannot read " << path << '\n';
            return 1;
        }
        // The whole file is in memory before timing starts.
        mp2vdec::test::register_decoding(std::filesystem::path(path).filename().string(),
                                         {std::istreambuf_iterator<char>(file), {}});
    }
    if (argc == 1) mp2vdec::test::register_synthetic_decoding();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
