/*
 * Records the game's social calls and turns scripted outcomes into events. Scripted network
 * outcomes go through later(), which queues them, while deliver(), answer() and failRequest() call
 * emitEvent() directly; both ways meet there, where the login state is updated and the event goes
 * out. The microblog sheet follows the same pattern with finish().
 */
#include "fakes/FakeSocialNetwork.h"

#include "platform/net/ServiceQueue.h"

namespace zt::test {

void FakeSocialNetwork::emitEvent(const SocialEvent& e) {
    // Tested at delivery, so an event queued while supported was true is dropped if the test has
    // cleared it since.
    if (!supported) return;  // an unsupported network never reports anything
    // Set before the event goes out, so a listener that calls isLoggedIn() already sees the new
    // state.
    if (e.kind == SocialEventKind::LoggedIn) _loggedIn = true;
    if (e.kind == SocialEventKind::LoggedOut) _loggedIn = false;
    auto signal = events;
    signal.emit(e);
}

void FakeSocialNetwork::later(SocialEvent e) {
    ServiceQueue::post(_life, [this, e = std::move(e)] { emitEvent(e); });
}

void FakeSocialNetwork::deliver(SocialEventKind kind) { emitEvent({kind, {}, {}}); }
void FakeSocialNetwork::answer(const std::string& path, nlohmann::json a) {
    emitEvent({SocialEventKind::RequestAnswered, path, std::move(a)});
}
void FakeSocialNetwork::failRequest(const std::string& path) { emitEvent({SocialEventKind::RequestFailed, path, {}}); }

void FakeSocialNetwork::initialise(const std::string& appId) {
    if (supported) initialisedWith = appId;
}

void FakeSocialNetwork::login(const std::vector<std::string>& readPermissions) {
    logins.push_back(readPermissions);
    if (supported && loginOutcome) later({*loginOutcome, {}, {}});
}

void FakeSocialNetwork::logout() {
    ++logouts;
    // _loggedIn stays true until the queued event is delivered, so two logouts before that queue
    // two LoggedOut events.
    if (supported && _loggedIn) later({SocialEventKind::LoggedOut, {}, {}});
}

void FakeSocialNetwork::graphRequest(const std::string& path, const std::string& method, const nlohmann::json& params) {
    graphCalls.push_back({path, method, params});
    if (!supported) return;
    // A scripted answer wins over failUnknownPaths, and its JSON is copied into the event now, so
    // later edits to answers don't reach it.
    if (auto it = answers.find(path); it != answers.end())
        later({SocialEventKind::RequestAnswered, path, it->second});
    else if (failUnknownPaths)
        later({SocialEventKind::RequestFailed, path, {}});
}

void FakeSocialNetwork::feedDialog(const FeedPost& post) {
    feedPosts.push_back(post);
    // Queued without looking at supported; emitEvent() drops it on an unsupported network.
    if (dialogOutcome) later({*dialogOutcome, {}, {}});
}

void FakeSocialNetwork::appRequestDialog(const std::string& message, const std::string& title) {
    appRequests.emplace_back(message, title);
    if (dialogOutcome) later({*dialogOutcome, {}, {}});
}

void FakeSocialNetwork::postPhoto(const std::string& message, const std::vector<std::uint8_t>& png) {
    photoPosts.emplace_back(message, png.size());
    // The post is already stored, so the count starts at 1 and the first id is "photo1".
    later({SocialEventKind::RequestAnswered, "me/photos", {{"id", "photo" + std::to_string(photoPosts.size())}}});
}

void FakeMicroblogSheet::finish(MicroblogOutcome o) {
    auto signal = finished;
    signal.emit(o);
}

void FakeMicroblogSheet::open(const std::string& text, const std::vector<std::uint8_t>& png) {
    opened.emplace_back(text, png.size());
    if (outcome) ServiceQueue::post(_life, [this, o = *outcome] { finish(o); });
}

}  // namespace zt::test
