// What a host has seen, kept as digests, so that two runs can be compared.
#pragma once

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz/choices.h"

namespace mp2vdec::test {

class transcript {
public:
    // Reads every byte, where the address sanitizer sees it.
    void note(const char* what, const void* bytes, size_t size) {
        copy_.resize(size);
        if (size != 0) std::memcpy(copy_.data(), bytes, size);
        if (comparable_) entries_.push_back({what, std::hash<std::string>()(copy_)});
    }
    void note(const char* what, const std::vector<uint8_t>& bytes) { note(what, bytes.data(), bytes.size()); }
    void note(const char* what, uint32_t number) { note(what, &number, sizeof number); }
    template <typename Record>
    void note_record(const char* what, const Record* record) {
        note(what, record, record ? sizeof *record : 0);
    }

    // What follows may differ from run to run.
    void stop_comparing() { comparable_ = false; }

    void require_same(const transcript& other) const {
        const auto difference = std::ranges::mismatch(entries_, other.entries_).in1;
        if (difference != entries_.end()) require(false, (std::string("runs differ in ") + difference->what).c_str());
        require(entries_.size() == other.entries_.size(), "runs differ in length");
    }

private:
    struct entry_t {
        const char* what;
        size_t digest;

        bool operator==(const entry_t&) const = default;
    };

    std::vector<entry_t> entries_;
    std::string copy_;
    bool comparable_ = true;
};

}  // namespace mp2vdec::test
