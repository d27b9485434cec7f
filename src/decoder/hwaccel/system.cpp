/*
 * Keeps one pointer for the process, which overrides the native system unless null.
 */
#include "decoder/hwaccel/system.h"

namespace mp2vdec {
namespace {

i_system* replacement = nullptr;

}  // namespace

i_system& current_system() { return replacement ? *replacement : native_system(); }

void replace_system(i_system* system) { replacement = system; }

}  // namespace mp2vdec
