/*
 * Checks the general-purpose event parameter, a sender and the slots p0 to p4 held as std::any,
 * first by itself and then as a payload on the bus. Readers must ask for the exact stored type, so
 * the tests also show which types the constructor arguments end up as.
 */
#include "game/core/events/EventParam.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "game/core/events/EventDispatcher.h"
#include "game/core/events/EventList.h"
#include "tests/support/ProcessStateTest.h"

namespace KYV {
namespace {

TEST(EventParamTest, ConstructorsFillTheValuesInOrderAndLeaveTheRestEmpty) {
    const EventParam none;
    EXPECT_FALSE(none.sender.has_value());
    EXPECT_FALSE(none.p0.has_value());

    int hub = 0;
    const EventParam senderOnly(&hub);
    EXPECT_EQ(std::any_cast<int*>(senderOnly.sender), &hub);
    EXPECT_FALSE(senderOnly.p0.has_value());

    // The cast needs the exact type: 42 is stored as std::int64_t, and reading it as int would
    // throw std::bad_any_cast.
    const EventParam two(&hub, true, std::int64_t{42});
    EXPECT_TRUE(std::any_cast<bool>(two.p0));
    EXPECT_EQ(std::any_cast<std::int64_t>(two.p1), 42);
    EXPECT_FALSE(two.p2.has_value());
    EXPECT_FALSE(two.p4.has_value());

    // An empty std::any given as sender stays empty and is not wrapped in another one.
    const EventParam all(std::any{}, 0, 1, 2, 3, std::string("four"));
    EXPECT_FALSE(all.sender.has_value());
    EXPECT_EQ(std::any_cast<int>(all.p3), 3);
    EXPECT_EQ(std::any_cast<std::string>(all.p4), "four");
}

// Tests that register on the bus start and end on an empty one.
class EventParamBusTest : public kyv::test::ProcessStateTest {};

TEST_F(EventParamBusTest, TravelsOnTheBusToEventParamListenersAfterTheUntypedOnes) {
    const char* name = kyv::EventList::Service::REMOTE_CONFIG_LOADED;
    std::vector<std::string> calls;
    kyv::EventDispatcher::RegisterListener(nullptr, name, [&] { calls.push_back("untyped"); });
    kyv::EventDispatcher::RegisterListener<EventParam>(nullptr, name, [&](const EventParam& p) {
        calls.push_back(std::any_cast<bool>(p.p0) ? "success" : "failure");
    });
    kyv::EventDispatcher::RegisterListener<bool>(nullptr, name,
                                                 [&](const bool&) { calls.push_back("bool"); });
    int hub = 0;
    // The bool listener stays silent although p0 holds a bool, because the payload type is
    // EventParam.
    kyv::EventDispatcher::RaiseEvent(&hub, name, EventParam(&hub, true));
    EXPECT_EQ(calls, (std::vector<std::string>{"untyped", "success"}));
}

}  // namespace
}  // namespace KYV
