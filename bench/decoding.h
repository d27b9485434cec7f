// Whole streams through the public interface: speed by threading mode, and memory.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace mp2vdec::test {

void register_decoding(const std::string& name, const std::vector<uint8_t>& stream);

// Noise at three sizes. It is far harder than real footage, but shows whether the time for a macroblock stays flat.
void register_synthetic_decoding();

}  // namespace mp2vdec::test
