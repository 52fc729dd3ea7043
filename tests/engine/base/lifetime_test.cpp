/*
 * Checks that handles, bound callbacks and event connections end with the Tracked object they
 * belong to, and that an event survives changes made by its own handlers. A destroyed target makes
 * a callback do nothing, whereas access through its handle throws.
 */
#include "engine/base/event.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

struct Thing : Tracked {
    int value = 0;
};

TEST(Handle, StaysNullWhenItsSlotIsReused) {
    auto first = std::make_unique<Thing>();
    const Handle<Thing> handle = first.get();
    int calls = 0;
    auto callback = Bind(*first, [&] { ++calls; });
    callback();
    EXPECT_EQ(handle.Get(), first.get());

    first.reset();
    Thing second;
    // The new object may lie at the old address, so comparing addresses alone could revive the
    // first handle.
    const Handle<Thing> other = &second;
    callback();
    EXPECT_FALSE(handle);
    EXPECT_TRUE(other);
    EXPECT_EQ(calls, 1);
    EXPECT_THROW(handle->value = 1, std::logic_error);
}

TEST(Event, HandlersMayChangeTheEventWhileItIsRaised) {
    auto event = std::make_unique<Event<int>>();
    std::string calls;
    Connection second, late;
    const Connection first = event->Connect([&](int round) {
        calls += 'a';
        if (round == 1) {
            second.Disconnect();
            late = event->Connect([&](int) { calls += 'c'; });
        } else if (round == 3) {
            event.reset();
        }
    });
    second = event->Connect([&](int) { calls += 'b'; });

    // Round 0 calls a and b. In round 1, a drops b before its turn and adds c, which waits for the
    // next raise. Round 2 calls a and c; in round 3, a destroys the event and c is not called.
    for (int round = 0; round < 4; ++round) {
        event->Raise(round);
        calls += ' ';
    }
    EXPECT_EQ(calls, "ab a ac a ");
}

TEST(Event, HandlerEndsWithItsOwner) {
    Event<> event;
    {
        Thing owner;
        event.Connect(owner, [] { FAIL(); });
        EXPECT_TRUE(event.HasHandlers());
    }
    event.Raise();
    EXPECT_FALSE(event.HasHandlers());
}

} // namespace
