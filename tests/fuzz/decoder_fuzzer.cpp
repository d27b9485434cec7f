// Stream bytes mixed with commands in any order, decoded in software.
#include "fuzz/scripted_host.h"

namespace mp2vdec::test {
namespace {

void run(scripted_input_t& input) {
    if (input.choose.rarely()) input.memory.refuse_allocation(input.choose.below(8));
    test_decoder decoder({.callbacks = input.memory.callbacks()});
    if (!decoder.stream()) return;
    scripted_host host(input, decoder);
    host.run();
    if (input.run == run_e::FIRST) host.require_recovery();
}

}  // namespace
}  // namespace mp2vdec::test

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    mp2vdec::test::run_twice({data, size}, mp2vdec::test::run);
    return 0;
}
