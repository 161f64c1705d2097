#include "utils/ManagerServices.h"

#include <memory>

#include "platform/anim/Juggler.h"
#include "platform/net/HttpLoader.h"

namespace zt::game {

void ManagerServices::connectPlatform() {
    request() = [](const std::string& url, const Form* form, Done done, std::string&) -> Cancel {
        auto loader = std::make_shared<zt::HttpLoader>();
        zt::HttpRequest req(url, form ? zt::HttpMethod::POST : zt::HttpMethod::GET);
        if (form)
            for (const auto& [name, value] : *form) req.variables.set(name, value);
        // The loader lives until its one end or a cancel.
        auto keep = std::make_shared<std::shared_ptr<zt::HttpLoader>>(loader);
        auto finish = [keep, done](Reply reply) {
            auto alive = std::move(*keep);  // released after this handler returns
            if (alive) done(reply);
        };
        loader->complete.connect([finish](const std::string& body) { finish(Reply{true, body, {}}); });
        loader->ioError.connect([finish](const zt::HttpError& e) { finish(Reply{false, {}, e.message, e.status}); });
        loader->load(req);
        return [keep] {
            if (auto l = std::move(*keep)) l->close();
        };
    };
    delayedCall() = [](std::function<void()> fn, double seconds) -> Cancel {
        zt::AnimationId id = zt::Juggler::main().delayedCall(std::move(fn), seconds);
        return [id] { zt::Juggler::main().remove(id); };
    };
}

}  // namespace zt::game
