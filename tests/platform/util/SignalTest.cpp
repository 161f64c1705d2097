/*
 * Checks the order in which a Signal calls its slots and what happens when slots are removed or
 * added, also while emit() is running.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/util/Signal.h"

using zt::Signal;

TEST(Signal, EmitsToSlotsInConnectionOrder) {
    Signal<int> s;
    std::vector<int> got;
    s.connect([&](int v) { got.push_back(v); });
    s.connect([&](int v) { got.push_back(v * 10); });
    s.emit(3);
    EXPECT_EQ(got, (std::vector<int>{3, 30}));
}

TEST(Signal, ConnectOnceFiresOnlyOnce) {
    Signal<> s;
    int n = 0;
    s.connectOnce([&] { ++n; });
    s.emit();
    s.emit();
    EXPECT_EQ(n, 1);
    EXPECT_TRUE(s.empty());
}

TEST(Signal, SlotDisconnectedDuringEmitIsSkipped) {
    Signal<> s;
    std::vector<int> got;
    // Captured by reference and filled in after the first slot is connected, so that slot sees the
    // real id during emit().
    zt::SlotId second = 0;
    s.connect([&] {
        got.push_back(1);
        s.disconnect(second);
    });
    second = s.connect([&] { got.push_back(2); });
    s.emit();
    EXPECT_EQ(got, (std::vector<int>{1}));
}

TEST(Signal, SlotAddedDuringEmitWaitsForTheNextEmit) {
    Signal<> s;
    int late = 0;
    s.connect([&] { s.connect([&] { ++late; }); });
    s.emit();
    EXPECT_EQ(late, 0);
    // This emit adds one more slot, which has to wait in turn, so late is 1 and not 2.
    s.emit();
    EXPECT_EQ(late, 1);
}

TEST(Signal, DisconnectOwnerRemovesOnlyThatOwnersSlots) {
    Signal<> s;
    int a = 0, b = 0;
    // Only the addresses matter, as owner keys.
    int ownerA = 0, ownerB = 0;
    s.connect([&] { ++a; }, &ownerA);
    s.connect([&] { ++b; }, &ownerB);
    s.disconnectOwner(&ownerA);
    s.emit();
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
}
