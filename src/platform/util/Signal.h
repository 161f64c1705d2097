#pragma once
// A typed signal: connect, connect-once, disconnect, emit.
// Emission works on a snapshot of the slots; a slot disconnected during an
// emission is not called for the rest of it. Display objects removed during
// an emission are released after it. A slot connected with an owner goes
// when that owner is released (see ListenerOwners.h).
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/app/Errors.h"
#include "platform/display/ReleaseQueue.h"
#include "platform/util/ListenerOwners.h"

namespace zt {

using SlotId = std::uint64_t;

template <typename... Args>
class Signal : public ListenerHost {
public:
    using Fn = std::function<void(Args...)>;

    Signal() = default;
    Signal(const Signal& other) : ListenerHost(other), _slots(other._slots), _nextId(other._nextId) { noteOwners(); }
    Signal& operator=(const Signal& other) {
        if (this != &other) {
            _slots = other._slots;
            _nextId = other._nextId;
            noteOwners();
        }
        return *this;
    }
    ~Signal() override = default;

    void removeListenersOf(const void* owner) override { disconnectOwner(owner); }

    // `owner` is optional: disconnectOwner(owner) removes every slot it added.
    SlotId connect(Fn fn, const void* owner = nullptr) { return add(std::move(fn), owner, false); }
    SlotId connectOnce(Fn fn, const void* owner = nullptr) { return add(std::move(fn), owner, true); }

    void disconnect(SlotId id) {
        for (auto& s : _slots)
            if (s->id == id) s->alive = false;
        compact();
    }
    void disconnectOwner(const void* owner) {
        if (!owner) return;
        for (auto& s : _slots)
            if (s->owner == owner) s->alive = false;
        compact();
    }
    void disconnectAll() {
        for (auto& s : _slots) s->alive = false;
        _slots.clear();
    }

    void emit(Args... args) {
        // A display object removed by a slot is released only after the emission.
        ReleaseQueue::Scope releaseScope;
        auto snapshot = _slots;
        ++_emitting;
        for (auto& s : snapshot) {
            if (!s->alive) continue;
            if (s->once) s->alive = false;
            // A slot that throws is reported; the others still run.
            try {
                s->fn(args...);
            } catch (...) {
                reportUncaught(std::current_exception());
            }
        }
        --_emitting;
        compact();
    }
    void operator()(Args... args) { emit(args...); }

    std::size_t size() const {
        std::size_t n = 0;
        for (auto& s : _slots) n += s->alive ? 1 : 0;
        return n;
    }
    bool empty() const { return size() == 0; }

private:
    struct Slot {
        SlotId id;
        Fn fn;
        const void* owner;
        bool once;
        bool alive = true;
    };
    SlotId add(Fn fn, const void* owner, bool once) {
        auto s = std::make_shared<Slot>(Slot{++_nextId, std::move(fn), owner, once});
        _slots.push_back(s);
        if (owner) listenerOwners::note(owner, this);
        return s->id;
    }
    void noteOwners() {
        for (auto& s : _slots)
            if (s->owner) listenerOwners::note(s->owner, this);
    }
    void compact() {
        if (_emitting) return;
        std::erase_if(_slots, [](const auto& s) { return !s->alive; });
    }
    std::vector<std::shared_ptr<Slot>> _slots;
    SlotId _nextId = 0;
    int _emitting = 0;
};

}  // namespace zt
