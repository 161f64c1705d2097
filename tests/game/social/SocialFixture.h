/*
 * Lets the social tests drive the game without a network and read back what it did. SetUp hands
 * each fake to Platform while keeping a raw pointer to it, points the request and overlay hooks at
 * lambdas that append to sent and shown, and then starts the managers. A test acts through a fake
 * or through the Done of a recorded request, calls drain so that queued outcomes arrive, and
 * checks the two logs. TearDown resets the managers and hooks before it empties the queue and
 * drops the fakes.
 */
#pragma once
// The Core's services on a fresh player database, with the fake social
// network, share sheet, device and game service in place, every outgoing
// request recorded (and answered by the test), and the overlay hooks
// recording what they were asked to show.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "Platform.h"
#include "fakes/FakeDeviceServices.h"
#include "fakes/FakeGameService.h"
#include "fakes/FakeSocialNetwork.h"
#include "game/data/DataFixture.h"
#include "managers/CoinsManager.h"
#include "managers/Facebook.h"
#include "managers/GameManager.h"
#include "managers/GameBadgeManager.h"
#include "managers/GamesSocialManager.h"
#include "managers/LevelManager.h"
#include "managers/OverlayHooks.h"
#include "managers/XPManager.h"
#include "platform/net/ServiceQueue.h"
#include "platform/net/UrlVariables.h"
#include "sharers/FacebookSharer.h"
#include "sharers/TwitterSharer.h"
#include "utils/leaderboards/LeaderboardLook.h"

namespace zt::game::test {

class SocialFixture : public DataFixture {
protected:
    // One outgoing request. The test answers it by calling done whenever it likes; a cancelled
    // request stays in the list with its flag set.
    struct Sent {
        std::string url;
        std::optional<ManagerServices::Form> form;  // none: a GET
        ManagerServices::Done done;
        bool cancelled = false;
    };

    void SetUp() override {
        DataFixture::SetUp();
        G::iOS = false;
        // A non-empty address keeps the game from counting as offline. Requests are recorded by
        // the hook below instead of being sent.
        G::setServer("http://127.0.0.1:9");
        auto net = std::make_unique<zt::test::FakeSocialNetwork>();
        // The raw pointer has to be taken before the move, which leaves net empty. The same holds
        // for the other three fakes.
        social = net.get();
        Platform::setSocial(std::move(net));
        auto sheet = std::make_unique<zt::test::FakeMicroblogSheet>();
        microblog = sheet.get();
        Platform::setMicroblog(std::move(sheet));
        auto dev = std::make_unique<zt::test::FakeDeviceServices>();
        device = dev.get();
        Platform::setDevice(std::move(dev));
        auto games = std::make_unique<zt::test::FakeGameService>();
        gameService = games.get();
        Platform::setGames(std::move(games));

        ManagerServices::request() = [this](const std::string& url, const ManagerServices::Form* form,
                                            ManagerServices::Done done, std::string&) -> ManagerServices::Cancel {
            // The form is copied, so the record does not depend on the caller's object; a null
            // form becomes an empty optional.
            sent.push_back({url, form ? std::optional(*form) : std::nullopt, std::move(done)});
            std::size_t at = sent.size() - 1;
            // The closure keeps an index, not a reference, because a later push_back may move the
            // elements. Entries must therefore not be erased while a Cancel is still held.
            return [this, at] { sent[at].cancelled = true; };
        };
        ManagerServices::showGiftCoins() = [this](const std::string& title, const std::string& label, int coins) {
            shown.push_back("gift " + title + " " + label + " +" + std::to_string(coins));
        };
        OverlayHooks::loginNotice = [this](const std::string& title, const std::string& message, double s) {
            shown.push_back("notice [" + title + "] " + message + " " + std::to_string(int(s)));
        };
        OverlayHooks::showMessageBox = [this](const std::string& title, const std::string& message, double autoHide,
                                              std::function<void()> onOk) {
            shown.push_back("box " + title + " | " + message + " " + std::to_string(int(autoHide)));
            // The OK action is stored, not run, so the test decides when the player presses it. A
            // second box replaces the first one's action.
            okOfBox = std::move(onOk);
        };
        OverlayHooks::hideMessageBox = [this] { shown.push_back("box hidden"); };
        OverlayHooks::showBusyVeil = [this] {
            veilUp = true;
            shown.push_back("veil");
        };
        OverlayHooks::hideBusyVeil = [this] {
            veilUp = false;
            shown.push_back("veil hidden");
        };
        OverlayHooks::refreshTopBar = [this] { shown.push_back("top bar"); };

        // The managers start after the hooks are set, so whatever they request or show at start-up
        // is recorded as well. Facebook::init needs the fake network to be in Platform by now, as
        // it initialises that network.
        CoinsManager::init();
        XPManager::init();
        LevelManager::init();
        GameBadgeManager::init();
        Facebook::init("test-app", "db/user.db");
    }
    // The order matters: queued outcomes may still use the fakes, so the queue is emptied before
    // Platform::reset destroys them. The loop runs until nothing is pending, because one outcome
    // can queue another.
    void TearDown() override {
        FacebookSharer::reset();
        TwitterSharer::reset();
        LeaderboardLook::reset();
        GameBadgeManager::reset();
        Facebook::reset();
        GamesSocialManager::reset();
        OverlayHooks::reset();
        // Outcomes still queued belong to this test's fakes.
        while (zt::ServiceQueue::pending() > 0) zt::ServiceQueue::drain();
        Platform::reset();
        G::iOS = false;
        DataFixture::TearDown();
    }

    // Categories 3, 7 and 9 (withdrawn) at positions 1, 2 and 3, with 120
    // points in category 3; the experience total is 120 (rank 7, "Champ").
    void addScoredCategories() {
        // The content rows go in before GameManager::init, and question 30 exists before its 120
        // points are recorded.
        auto db = G::mainDbPath();
        createContentTables(db);
        addTheme(db, 7, 2, "Sport", 1, "2024-01-01 00:00:00");
        addTheme(db, 3, 1, "Food", 1, "2024-01-01 00:00:00");
        addTheme(db, 9, 3, "Withdrawn", 0, "2024-01-01 00:00:00");
        addQuestion(db, 30, 3, 1, "Fruit", 1, "2024-01-01 00:00:00");
        GameManager::init();
        GameManager::updatePlayedQuestion(30, 120, "1,2");
        // Adds just the difference, so the total ends at 120 whatever was credited before: from 0
        // it adds 120, from 120 it adds 0.
        XPManager::addXP(120 - XPManager::totalXP());
    }

    // Delivers what the fakes queued "for later".
    static void drain() {
        // One round can queue further outcomes, so several are allowed; the limit of ten ends a
        // chain that keeps queueing itself.
        for (int i = 0; i < 10 && zt::ServiceQueue::pending() > 0; ++i) zt::ServiceQueue::drain();
    }
    // The form of a recorded POST as name -> value.
    static zt::UrlVariables vars(const Sent& s) {
        zt::UrlVariables v;
        if (s.form)
            for (const auto& [name, value] : *s.form) v.set(name, value);
        return v;
    }
    // Matches by prefix, so an address followed by a query string is found too. The pointers lead
    // into sent and may dangle once another request is recorded.
    std::vector<const Sent*> sentTo(const std::string& url) const {
        std::vector<const Sent*> out;
        for (const auto& s : sent)
            if (s.url.rfind(url, 0) == 0) out.push_back(&s);
        return out;
    }
    // Compares whole entries, not parts of them; each comparison adds 0 or 1.
    std::size_t count(const std::string& what) const {
        std::size_t n = 0;
        for (const auto& s : shown) n += s == what;
        return n;
    }

    // Platform owns the four fakes; these pointers are valid until Platform::reset or until a test
    // installs another fake.
    zt::test::FakeSocialNetwork* social = nullptr;
    zt::test::FakeMicroblogSheet* microblog = nullptr;
    zt::test::FakeDeviceServices* device = nullptr;
    zt::test::FakeGameService* gameService = nullptr;
    std::vector<Sent> sent;
    std::vector<std::string> shown;
    std::function<void()> okOfBox;
    bool veilUp = false;
};

}  // namespace zt::game::test
