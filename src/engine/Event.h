// SPDX-License-Identifier: MIT
// Multicast events: subscribers called in subscription order, unsubscribed by handle.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

// Handle returned by Subscribe; pass it to Unsubscribe to leave. 0 is never a handle.
using Connection = std::uint64_t;

// A list of callbacks raised together.
// Note: raising walks the list as it was when the raise began. A listener added during
// a raise is first called by the next raise; one removed during a raise is still called
// by the raise in progress if it had not been reached yet (the list is a snapshot).
template <class... Args>
class Event {
public:
    using Callback = std::function<void(Args...)>;

    // Adds a callback at the end of the list.
    Connection Subscribe(Callback callback) {
        auto next = std::make_shared<List>(_list ? *_list : List{});
        const Connection id = ++_lastId;
        next->push_back(Entry{id, std::make_shared<Callback>(std::move(callback))});
        _list = std::move(next);
        return id;
    }

    // Removes the callback of that handle; an unknown handle does nothing.
    void Unsubscribe(Connection id) {
        if (!_list) return;
        auto next = std::make_shared<List>();
        next->reserve(_list->size());
        for (const Entry& e : *_list)
            if (e.id != id) next->push_back(e);
        _list = next->empty() ? nullptr : std::move(next);
    }

    // Calls every subscriber with the arguments, in subscription order.
    void Invoke(Args... args) const {
        const std::shared_ptr<const List> snapshot = _list;  // no allocation: a reference count
        if (!snapshot) return;
        for (const Entry& e : *snapshot) (*e.callback)(args...);
    }

    // Number of subscribers now.
    std::size_t Count() const { return _list ? _list->size() : 0; }

    // Removes every subscriber.
    void Clear() { _list.reset(); }

private:
    struct Entry {
        Connection id;
        std::shared_ptr<Callback> callback;
    };
    using List = std::vector<Entry>;
    std::shared_ptr<const List> _list;
    Connection _lastId = 0;
};

}  // namespace engine
