#pragma once

namespace eng {

// Sizes an element offers to the layout groups above it. Values below 0 mean "no
// preference"; among the components of one object the one with the highest priority that
// gives a value wins (equal priorities: the largest value).
class ILayoutElement {
  public:
    virtual ~ILayoutElement() = default;
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}
    virtual float minWidth() const { return -1.0f; }
    virtual float preferredWidth() const { return -1.0f; }
    virtual float flexibleWidth() const { return -1.0f; }
    virtual float minHeight() const { return -1.0f; }
    virtual float preferredHeight() const { return -1.0f; }
    virtual float flexibleHeight() const { return -1.0f; }
    virtual int layoutPriority() const { return 0; }
};

// Components that set the size or position of rectangles (layout groups, size fitters).
// The layout pass calls the horizontal step top-down, then the vertical one.
class ILayoutController {
  public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
};

// Controllers that size their own rectangle run before those that place children.
class ILayoutSelfController : public ILayoutController {};

// An element that layout groups skip.
class ILayoutIgnorer {
  public:
    virtual ~ILayoutIgnorer() = default;
    virtual bool ignoreLayout() const = 0;
};

}  // namespace eng
