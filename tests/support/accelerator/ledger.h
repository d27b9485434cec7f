// The stand-in accelerator's books: the calls made, what is out on loan, and every breach of protocol.
// Also the place where a test makes calls fail.
#pragma once

#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "decoder/hwaccel/api/com.h"

namespace mp2vdec::test {

struct failure_t {
    HRESULT result = HR_FAIL;
    int after = 0;  // calls of that name that still succeed first
    int times = std::numeric_limits<int>::max();
};

// A call goes by its bare method name, such as "BeginFrame" or "task_alloc". AddRef and Release are not calls here.
class call_ledger {
public:
    void fail(const std::string& call, failure_t failure = {}) { failures_[call] = failure; }
    void delay(const std::string& call, int times) { fail(call, {.result = HR_PENDING, .times = times}); }
    // Fails the call that will be calls()[position], whatever its name.
    void fail_call_at(size_t position) { failing_position_ = position; }
    void stop_failing();

    const std::vector<std::string>& calls() const { return calls_; }
    int count(const std::string& call) const;
    int held(const std::string& what) const;
    const std::vector<std::string>& breaches() const { return breaches_; }
    // The breaches, then whatever is still on loan. Empty once a well-behaved decoder is gone.
    std::vector<std::string> complaints() const;

    // For the stand-in's parts. enter() records a call and gives the result that the test wants it to have.
    HRESULT enter(const std::string& call);
    void lend(const std::string& what) { ++loans_[what]; }
    void take_back(const std::string& what);
    // Records `breach` unless the condition holds, and gives the condition.
    bool require(bool condition, const char* breach);

private:
    std::vector<std::string> calls_;
    std::map<std::string, failure_t> failures_;
    std::optional<size_t> failing_position_;
    std::map<std::string, int> loans_;
    std::vector<std::string> breaches_;
};

constexpr bool is_busy(HRESULT result) { return result == HR_PENDING || result == HR_WAS_STILL_DRAWING; }

}  // namespace mp2vdec::test
