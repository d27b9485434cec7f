// What all parts of the stand-in accelerator share, and the base of its COM objects.
#pragma once

#include <memory>
#include <vector>

#include "support/accelerator/ledger.h"
#include "support/accelerator/offer.h"
#include "support/accelerator/received.h"

namespace mp2vdec::test {

struct driver_t {
    explicit driver_t(const offer_t& initial_offer) : offer(initial_offer) {}

    // A new object with one reference. It outlasts its last one, so that a late call is a breach and not a crash.
    template <typename Object, typename... Arguments>
    Object* create(Arguments&&... arguments) {
        const auto object = std::make_shared<Object>(*this, std::forward<Arguments>(arguments)...);
        objects_.push_back(object);
        object->take_reference();
        return object.get();
    }

    offer_t offer;
    call_ledger ledger;
    received_t received;

private:
    std::vector<std::shared_ptr<void>> objects_;
};

// Each reference is a loan in the ledger, under the object's name.
template <typename Interface>
class com_object : public Interface {
public:
    HRESULT QueryInterface(const GUID& iid, void** object) override {
        *object = nullptr;
        if (const HRESULT result = enter("QueryInterface"); failed(result)) return result;
        if (iid != iid_) return HR_FAIL;
        AddRef();
        *object = static_cast<Interface*>(this);
        return HR_OK;
    }

    uint32_t AddRef() override {
        require(alive(), "AddRef on a released object");
        return take_reference();
    }

    uint32_t Release() override {
        if (!require(references_ > 0, "Release without a reference")) return 0;
        driver_.ledger.take_back(name_);
        --references_;
        if (!alive()) expire();
        return references_;
    }

    uint32_t take_reference() {
        driver_.ledger.lend(name_);
        return ++references_;
    }
    // For an object of the host's, whose own reference is not in the ledger.
    void keep_alive() { kept_by_host_ = true; }
    bool alive() const { return references_ > 0 || kept_by_host_; }

protected:
    com_object(driver_t& driver, const char* name, const GUID& iid = {}) : driver_(driver), name_(name), iid_(iid) {}
    virtual ~com_object() = default;
    virtual void expire() {}

    HRESULT enter(const char* call) {
        const HRESULT result = driver_.ledger.enter(call);
        return require(alive(), "call on a released object") ? result : HR_FAIL;
    }
    bool require(bool condition, const char* breach) { return driver_.ledger.require(condition, breach); }

    driver_t& driver_;

private:
    const char* name_;
    GUID iid_;
    uint32_t references_ = 0;
    bool kept_by_host_ = false;
};

}  // namespace mp2vdec::test
