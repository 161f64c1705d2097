#include "utils/ManagerServices.h"

#include <cstdint>
#include <map>
#include <memory>

#include "G.h"
#include "platform/anim/Juggler.h"
#include "platform/net/HttpLoader.h"
#include "platform/net/ServiceQueue.h"

namespace zt::game {
namespace {
// The requests under way, each until its one end, its cancel or the end of
// the run. Never destroyed: a cancel that comes during static destruction
// still finds it.
std::map<std::uint64_t, std::shared_ptr<zt::HttpLoader>>& openRequests() {
    static auto* open = new std::map<std::uint64_t, std::shared_ptr<zt::HttpLoader>>();
    return *open;
}

ManagerServices::Request platformRequest(bool once) {
    return [once](const std::string& url, const ManagerServices::Form* form, ManagerServices::Done done,
                  std::string&) -> ManagerServices::Cancel {
        using Reply = ManagerServices::Reply;
        // Offline, a server path goes nowhere: nothing is sent and the request
        // fails on the next frame, as one that cannot reach its server does.
        if (G::SERVER_BASE.empty() && !url.starts_with("http://") && !url.starts_with("https://")) {
            auto cancelled = std::make_shared<bool>(false);
            zt::ServiceQueue::post([cancelled, done] {
                if (!*cancelled) done(Reply{false, {}, ManagerServices::OFFLINE});
            });
            return [cancelled] { *cancelled = true; };
        }
        static std::uint64_t nextId = 0;
        const std::uint64_t id = ++nextId;
        auto loader = std::make_shared<zt::HttpLoader>();
        zt::HttpRequest req(url, form ? zt::HttpMethod::POST : zt::HttpMethod::GET);
        req.once = once;
        if (form)
            for (const auto& [name, value] : *form) req.variables.set(name, value);
        auto finish = [id, done](Reply reply) {
            auto it = openRequests().find(id);
            if (it == openRequests().end()) return;
            auto alive = std::move(it->second);  // released after this handler returns
            openRequests().erase(it);
            done(reply);
        };
        loader->complete.connect([finish](const std::string& body) { finish(Reply{true, body, {}}); });
        loader->ioError.connect([finish](const zt::HttpError& e) { finish(Reply{false, {}, e.message, e.status}); });
        openRequests()[id] = loader;
        loader->load(req);
        return [id] {
            auto it = openRequests().find(id);
            if (it == openRequests().end()) return;
            auto l = std::move(it->second);
            openRequests().erase(it);
            l->close();
        };
    };
}
}  // namespace

void ManagerServices::connectPlatform() {
    request() = platformRequest(false);
    requestOnce() = platformRequest(true);
    delayedCall() = [](std::function<void()> fn, double seconds) -> Cancel {
        zt::AnimationId id = zt::Juggler::main().delayedCall(std::move(fn), seconds);
        return [id] { zt::Juggler::main().remove(id); };
    };
}

void ManagerServices::closeAll() {
    auto open = std::move(openRequests());
    openRequests().clear();
    for (auto& [id, loader] : open) loader->close();
}

}  // namespace zt::game
