#include "platform/util/ListenerOwners.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

namespace zt {
namespace {
struct Registry {
    std::unordered_map<const void*, std::vector<ListenerHost*>> hostsOf;
    // The reverse map, so that a host going away is forgotten quickly.
    std::unordered_map<const ListenerHost*, std::vector<const void*>> ownersOn;
};
// Never destroyed: hosts destroyed at exit must still find it.
Registry& registry() {
    static Registry* r = new Registry();
    return *r;
}
}  // namespace

ListenerHost::~ListenerHost() {
    Registry& r = registry();
    auto it = r.ownersOn.find(this);
    if (it == r.ownersOn.end()) return;
    for (const void* owner : it->second) {
        auto h = r.hostsOf.find(owner);
        if (h == r.hostsOf.end()) continue;
        std::erase(h->second, this);
        if (h->second.empty()) r.hostsOf.erase(h);
    }
    r.ownersOn.erase(it);
}

namespace listenerOwners {

void note(const void* owner, ListenerHost* host) {
    if (!owner || !host) return;
    Registry& r = registry();
    auto& hosts = r.hostsOf[owner];
    if (std::find(hosts.begin(), hosts.end(), host) != hosts.end()) return;
    hosts.push_back(host);
    r.ownersOn[host].push_back(owner);
}

void release(const void* owner, const ListenerHost* keep) {
    if (!owner) return;
    Registry& r = registry();
    // One host at a time, looked up afresh: removing listeners may destroy
    // objects (and hosts) that the listeners kept alive.
    for (;;) {
        auto it = r.hostsOf.find(owner);
        if (it == r.hostsOf.end()) return;
        auto& hosts = it->second;
        auto pick = std::find_if(hosts.begin(), hosts.end(), [&](ListenerHost* h) { return h != keep; });
        if (pick == hosts.end()) return;
        ListenerHost* host = *pick;
        hosts.erase(pick);
        if (hosts.empty()) r.hostsOf.erase(it);
        auto o = r.ownersOn.find(host);
        if (o != r.ownersOn.end()) {
            std::erase(o->second, owner);
            if (o->second.empty()) r.ownersOn.erase(o);
        }
        host->removeListenersOf(owner);
    }
}

int hostCount(const void* owner) {
    Registry& r = registry();
    auto it = r.hostsOf.find(owner);
    return it == r.hostsOf.end() ? 0 : static_cast<int>(it->second.size());
}

}  // namespace listenerOwners
}  // namespace zt
