// How validation tells the host what it finds.
#pragma once

#include <mp2vdec/callbacks.h>

#include "colour/format/status.h"

namespace mp2vdec {

// What follows the reasons of every refusal of a request.
inline constexpr const char* INTERRUPTED = "Frame conversion was interrupted due to invalid input frames or settings.";

// A copy of the host's block (which may be null) in which no callback is missing.
ucc_callbacks_t ucc_callbacks_normalize(const ucc_callbacks_t* callbacks);

// The messages of one validation. In adjust mode a check corrects what it can and goes on.
class ucc_report_t {
public:
    explicit ucc_report_t(const ucc_callbacks_t* callbacks, bool adjust = false)
        : callbacks_(ucc_callbacks_normalize(callbacks)), adjust_(adjust) {}

    bool adjusts() const { return adjust_; }

    template <class... Arguments>
    void error(const char* format, Arguments... arguments) const {
        callbacks_.error(callbacks_.context, format, arguments...);
    }

    // Reports an error, and gives what a check answers when it ends there.
    template <class... Arguments>
    [[nodiscard]] bool fail(const char* format, Arguments... arguments) const {
        error(format, arguments...);
        return false;
    }

    // Reports an error that adjust mode can correct, and tells whether to do so.
    template <class... Arguments>
    [[nodiscard]] bool may_correct(const char* format, Arguments... arguments) const {
        error(format, arguments...);
        return adjust_;
    }

    template <class... Arguments>
    void warn(const char* format, Arguments... arguments) const {
        callbacks_.warning(callbacks_.context, format, arguments...);
    }

    template <class... Arguments>
    void corrected(const char* format, Arguments... arguments) {
        warn(format, arguments...);
        corrected_ = true;
    }

    ucc_status_e status(bool passed) const { return !passed ? UCC_INVALID : corrected_ ? UCC_ADJUSTED : UCC_OK; }

private:
    ucc_callbacks_t callbacks_;
    bool adjust_;
    bool corrected_ = false;
};

}  // namespace mp2vdec
