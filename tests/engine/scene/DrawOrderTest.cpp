/*
 * Checks the order in which world and canvas items are drawn, using pairs where the first must lie
 * below the second. Each pair is compared both ways round, since a sort needs a strict order, and
 * must not count as drawn together.
 */
#include <gtest/gtest.h>

#include "engine/scene/DrawOrder.h"

namespace eng {
namespace {

TEST(DrawOrder, EachKeyDecidesOnlyWhenTheOnesBeforeItTie) {
    struct Case {
        const char* name;
        DrawOrder below;
        DrawOrder above;
    };
    // The later keys often argue for the opposite result. In the layer case the lower item has
    // order 50 against 0 and distance -5 against 5, so comparing either before the layer would
    // reverse the answer.
    const Case cases[] = {
        {"overlay over a deeper camera's top layer", DrawOrder::World(9, 7, 999, -50, 99),
         DrawOrder::Canvas(true, 0, 0, -5, 0, 0)},
        {"deeper camera over a higher layer", DrawOrder::World(0, 7, 0, 0, 0),
         DrawOrder::World(1, 0, 0, 0, 0)},
        {"higher layer over a higher order", DrawOrder::World(0, 0, 50, -5, 0),
         DrawOrder::World(0, 1, 0, 5, 0)},
        {"higher order over a nearer one", DrawOrder::World(0, 0, 0, -5, 0),
         DrawOrder::World(0, 0, 1, 5, 0)},
        {"nearer over a later one", DrawOrder::World(0, 0, 0, 1, 9),
         DrawOrder::World(0, 0, 0, 0, 0)},
        {"later at a full tie", DrawOrder::World(0, 0, 0, 0, 1), DrawOrder::World(0, 0, 0, 0, 2)},
        {"a canvas over world items it ties with", DrawOrder::World(0, 0, 0, 0, 500),
         DrawOrder::Canvas(false, 0, 0, 0, 0, 0)},
        {"overlays ignore camera depth and distance", DrawOrder::Canvas(true, 0, 0, 0, 0, 0),
         DrawOrder::Canvas(true, 0, 0, 1, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(DrawnBefore(c.below, c.above));
        EXPECT_FALSE(DrawnBefore(c.above, c.below));
        EXPECT_FALSE(DrawnTogether(c.below, c.above));
    }
    EXPECT_TRUE(DrawnTogether(DrawOrder::World(0, 1, 2, 3, 4), DrawOrder::World(0, 1, 2, 3, 4)));
}

}  // namespace
}  // namespace eng
