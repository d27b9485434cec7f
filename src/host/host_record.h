// Reading and writing records in the host's memory, where they need not be aligned.
#pragma once

#include <cstring>

namespace mp2vdec {

template <typename Record>
Record read_record(const void* place) {
    Record record;
    std::memcpy(&record, place, sizeof record);
    return record;
}

template <typename Record>
void write_record(void* place, const Record& record) {
    std::memcpy(place, &record, sizeof record);  // NOLINT(bugprone-sizeof-expression): a record may be a pointer
}

}  // namespace mp2vdec
