#pragma once
// Who listens where. A listener (or signal slot) added on behalf of an owner
// is noted here against the dispatcher or signal that holds it, so that
// releasing the owner drops every listener it registered anywhere: a display
// object released, or a screen that leaves the stage for good, keeps no
// removal list and is never called again.
namespace zt {

// Anything that holds listeners by owner (event dispatchers, signals).
class ListenerHost {
public:
    ListenerHost() = default;
    ListenerHost(const ListenerHost&) {}
    ListenerHost& operator=(const ListenerHost&) { return *this; }
    virtual void removeListenersOf(const void* owner) = 0;

protected:
    // Forgets this host in the registry.
    virtual ~ListenerHost();
};

namespace listenerOwners {
// `owner` holds a listener on `host` (nothing for a null owner).
void note(const void* owner, ListenerHost* host);
// Removes every listener of `owner` on every host, except on `keep` (an
// object's listeners on itself die with it and stay until then).
void release(const void* owner, const ListenerHost* keep = nullptr);
// How many hosts hold listeners of `owner` (for tests).
int hostCount(const void* owner);
}  // namespace listenerOwners

}  // namespace zt
