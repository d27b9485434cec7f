// The control function: checks a command's arguments and hands them to the decoder object.
#pragma once

#include <cstdint>

#include "host/decoder_object.h"

namespace mp2vdec {

struct command_arguments_t {
    uint32_t value;
    void* data;
    uint32_t size;

    template <typename Record>
    bool holds() const {
        return data && size == sizeof(Record);
    }
};

// The result is the host's: MP2VDEC_OK, MP2VDEC_FAILED, or the number that the command asks for.
uint32_t run_command(c_mp2vdec& decoder, uint32_t command, const command_arguments_t& arguments);

}  // namespace mp2vdec
