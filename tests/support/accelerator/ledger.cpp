/*
 * Logs calls, loans and breaches, and decides which calls fail. The position set by fail_call_at
 * is tested before the rules by name, and a call that it fails does not use up its rule.
 */
#include "support/accelerator/ledger.h"

#include <algorithm>

namespace mp2vdec::test {

void call_ledger::stop_failing() {
    failures_.clear();
    failing_position_.reset();
}

int call_ledger::count(const std::string& call) const { return static_cast<int>(std::ranges::count(calls_, call)); }

int call_ledger::held(const std::string& what) const {
    const auto loan = loans_.find(what);
    return loan == loans_.end() ? 0 : loan->second;
}

std::vector<std::string> call_ledger::complaints() const {
    std::vector<std::string> all = breaches_;
    for (const auto& [what, number] : loans_) {
        if (number != 0) all.push_back("not given back: " + std::to_string(number) + " x " + what);
    }
    return all;
}

HRESULT call_ledger::enter(const std::string& call) {
    calls_.push_back(call);
    if (failing_position_ == calls_.size() - 1) return HR_FAIL;

    const auto rule = failures_.find(call);
    if (rule == failures_.end()) return HR_OK;
    failure_t& failure = rule->second;
    // With `after` at 2 and `times` at 1, two calls succeed, the third fails and later ones
    // succeed again.
    if (failure.after-- > 0 || failure.times == 0) return HR_OK;
    --failure.times;
    return failure.result;
}

void call_ledger::take_back(const std::string& what) {
    // A count never drops below zero: returning too much is a breach and cannot hide a later loan
    // that stays out.
    if (loans_[what] > 0) {
        --loans_[what];
    } else {
        breaches_.push_back("given back but not on loan: " + what);
    }
}

bool call_ledger::require(bool condition, const char* breach) {
    if (!condition) breaches_.push_back(breach + (calls_.empty() ? "" : " (at " + calls_.back() + ")"));
    return condition;
}

}  // namespace mp2vdec::test
