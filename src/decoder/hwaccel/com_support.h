// Owners for COM references and task memory, and patience with a busy accelerator.
#pragma once

#include <chrono>
#include <cstring>
#include <memory>
#include <span>

#include "decoder/hwaccel/api/com.h"
#include "decoder/hwaccel/system.h"
#include "platform/os.h"

namespace mp2vdec {

struct com_releaser {
    void operator()(IUnknown* object) const { object->Release(); }
};

// One owned reference.
template <typename Interface>
using com_ptr = std::unique_ptr<Interface, com_releaser>;

template <typename Interface>
com_ptr<Interface> add_reference(Interface& object) {
    object.AddRef();
    return com_ptr<Interface>(&object);
}

// What `call(Raw**)` makes, or null when it fails. Raw is void for the calls that take an interface identifier.
template <typename Interface, typename Raw = Interface, typename Call>
com_ptr<Interface> receive_object(Call call) {
    Raw* object = nullptr;
    if (failed(call(&object))) return nullptr;
    return com_ptr<Interface>(static_cast<Interface*>(object));
}

template <typename Interface>
com_ptr<Interface> query_interface(IUnknown& object, const GUID& iid) {
    return receive_object<Interface, void>([&](void** result) { return object.QueryInterface(iid, result); });
}

// A list in task memory that a driver hands over.
template <typename T>
class task_list {
public:
    // `call(uint32_t* count, T** elements)` asks the driver; the list is empty when that fails.
    template <typename Call>
    explicit task_list(Call call) {
        uint32_t count = 0;
        T* elements = nullptr;
        received_ = succeeded(call(&count, &elements));
        if (received_ && elements) elements_ = {elements, count};
    }
    task_list(const task_list&) = delete;
    task_list& operator=(const task_list&) = delete;
    ~task_list() {
        if (elements_.data()) current_system().task_free(elements_.data());
    }

    bool received() const { return received_; }
    bool empty() const { return elements_.empty(); }
    uint32_t size() const { return static_cast<uint32_t>(elements_.size()); }
    const T* begin() const { return elements_.data(); }
    const T* end() const { return begin() + size(); }

private:
    std::span<T> elements_;
    bool received_;
};

// A zeroed list in task memory for the host to own, or null.
template <typename T>
T* make_host_list(size_t count) {
    void* list = current_system().task_alloc(count * sizeof(T));
    if (list) std::memset(list, 0, count * sizeof(T));
    return static_cast<T*>(list);
}

template <typename T>
T* copy_to_host_list(std::span<const T> elements) {
    T* list = make_host_list<T>(elements.size());
    if (list) std::uninitialized_copy(elements.begin(), elements.end(), list);
    return list;
}

constexpr bool is_busy(HRESULT result) { return result == HR_PENDING || result == HR_WAS_STILL_DRAWING; }

// Repeats a call every millisecond while it answers "busy". After two seconds that answer stands, as a failure.
template <typename Call>
HRESULT retry_while_busy(Call call) {
    HRESULT result = call();
    if (!is_busy(result)) return result;

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    do {
        os_sleep(1);
        result = call();
    } while (is_busy(result) && std::chrono::steady_clock::now() < deadline);
    return result;
}

}  // namespace mp2vdec
