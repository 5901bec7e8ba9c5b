/*
 * Checks that ComponentMap keeps ids in insertion order, reuses freed components and rebuilds its
 * cached id lists after a change.
 */
#include "game/core/registry/ComponentMap.h"

#include <gtest/gtest.h>

namespace kyv {
namespace {

struct Cell {
    int payload = 0;
};

TEST(ComponentMapTest, ReusesFreedComponentsAndKeepsInsertionOrder) {
    ComponentMap<Cell> map;
    // The ids 7, 3, 5 are not sorted, so the expected list tells insertion order from order by id.
    Cell& a = map.AddNew(7);
    a.payload = 70;
    map.AddNew(3);
    map.AddNew(5);
    EXPECT_EQ(map.GetArrayObjID(), (std::vector<int>{7, 3, 5}));

    map.Remove(3);
    map.Remove(42);  // absent: nothing happens
    EXPECT_EQ(map.FreeCount(), 1u);
    EXPECT_EQ(map.GetListObjID(), (std::vector<int>{7, 5}));
    map.AddNew(9);
    EXPECT_EQ(map.FreeCount(), 0u);  // the freed one was taken
    EXPECT_TRUE(map.IsContain(9));
    EXPECT_EQ(map.Get(7).payload, 70);

    map.RemoveAll();
    EXPECT_TRUE(map.GetArrayObjID().empty());
    // Four ids were added, but 9 took the component freed by 3, so three components exist in all.
    EXPECT_EQ(map.FreeCount(), 3u);
}

TEST(ComponentMapTest, IdCachesAreRebuiltOnlyAfterAChange) {
    ComponentMap<Cell> map;
    map.AddNew(1);
    const std::vector<int>* first = &map.GetArrayObjID();
    // The getter returns a reference to the cached list, so a copy is needed to keep the state
    // from before the second AddNew.
    const std::vector<int> before = *first;
    EXPECT_EQ(&map.GetArrayObjID(), first);
    map.AddNew(2);
    EXPECT_EQ(before, std::vector<int>{1});
    EXPECT_EQ(map.GetArrayObjID(), (std::vector<int>{1, 2}));
}

}  // namespace
}  // namespace kyv
