/*
 * Plays a scripted drag on a box and checks that its handler hears begin, drags and end in that
 * order, and that the body finishes at the release point. The handler only asks for each move; the
 * physics step carries it out.
 */
#include <gtest/gtest.h>

#include "PointerTestScene.h"

namespace eng {
namespace {

using test::PointerScene;

// Drags its body to the pointer through the physics step, like a board piece's handler.
class DragToPointer : public Component,
                      public IBeginDragHandler,
                      public IDragHandler,
                      public IEndDragHandler {
  public:
    std::vector<std::string> order;

    void OnBeginDrag(PointerEventData&) override { order.push_back("begin"); }
    void OnDrag(PointerEventData& d) override {
        order.push_back("drag");
        Vec3 world = d.pressEventCamera->ScreenToWorldPoint({d.position.x, d.position.y, 0.0f});
        GetComponent<Rigidbody2D>()->MovePosition(world.xy());
    }
    void OnEndDrag(PointerEventData&) override { order.push_back("end"); }
};

TEST(HeadlessDrag, AScriptedDragMovesTheDraggedBodyWithBeginDragEndInOrder) {
    PointerScene s;
    GameObject& piece = s.Box("piece", {0.0f, 0.0f});
    auto& body = piece.AddComponent<Rigidbody2D>();
    body.SetBodyType(RigidbodyType2D::Kinematic);
    auto& drag = piece.AddComponent<DragToPointer>();

    // Press in frame 3, ten moves in frames 4 to 13, release in frame 14; running 20 frames leaves
    // time for the last physics step.
    s.input.script().DragAt(3, s.ScreenOf({0.0f, 0.0f}), s.ScreenOf({2.0f, 1.0f}), 10);
    s.Frames(20);

    // Also keeps front and back below from being called on an empty list.
    ASSERT_GE(drag.order.size(), 3u);
    EXPECT_EQ(drag.order.front(), "begin");
    EXPECT_EQ(drag.order.back(), "end");
    EXPECT_EQ(std::count(drag.order.begin(), drag.order.end(), "drag"),
              static_cast<long>(drag.order.size()) - 2);
    Vec3 p = piece.transform().position();
    EXPECT_NEAR(p.x, 2.0f, 0.02f);
    EXPECT_NEAR(p.y, 1.0f, 0.02f);
    EXPECT_FALSE(s.events.IsPointerDragging(0));
}

}  // namespace
}  // namespace eng
