// Shapes as signed distance functions: negative inside, positive outside,
// in the doll's coordinates (screen pixels of the 640x480 picture, y down).
//
// A distance rather than an inside test lets one shape give both its fill and
// an outline of any width, at any scale (the same head draws the screen
// picture, the palette's small drawing and the desktop icons). Only +, *, /
// and sqrt are used, so the pictures come out the same on every machine.
#pragma once

#include <memory>
#include <vector>

namespace art {

struct Vec2 {
  double x = 0, y = 0;
};
inline Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
inline Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
inline Vec2 operator*(Vec2 a, double k) { return {a.x * k, a.y * k}; }
inline double Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
double Length(Vec2 a);

// A conservative bounding box: the shape's inside lies within it.
struct Box {
  double left = 0, top = 0, right = 0, bottom = 0;
  Box Grown(double by) const { return {left - by, top - by, right + by, bottom + by}; }
};

class ShapeNode {
 public:
  virtual ~ShapeNode() = default;
  virtual double Distance(Vec2 p) const = 0;
  virtual Box Bounds() const = 0;
};

// A shared, immutable shape. Cheap to copy.
class Shape {
 public:
  Shape() = default;
  explicit Shape(std::shared_ptr<const ShapeNode> node) : node_(std::move(node)) {}
  double Distance(Vec2 p) const { return node_->Distance(p); }
  Box Bounds() const { return node_->Bounds(); }
  bool empty() const { return node_ == nullptr; }

 private:
  std::shared_ptr<const ShapeNode> node_;
};

Shape Circle(Vec2 centre, double radius);
Shape Ellipse(Vec2 centre, double rx, double ry);
// A box with rounded corners; `half` is half its width and height.
Shape RoundBox(Vec2 centre, Vec2 half, double corner_radius);
// A stroke from a to b, radius ra at a and rb at b, with round ends.
Shape Capsule(Vec2 a, Vec2 b, double ra, double rb);
// A filled polygon (any simple polygon, corners in either order).
Shape Polygon(std::vector<Vec2> corners);
// A four-pointed twinkle reaching `r` from its centre.
Shape Twinkle(Vec2 centre, double r);
// A quadratic curve from p0 to p2 pulled towards p1, drawn as a stroke whose
// radius goes from r0 to r2.
Shape CurveStroke(Vec2 p0, Vec2 p1, Vec2 p2, double r0, double r2);
// A stroke through the given points, one radius throughout.
Shape PolylineStroke(std::vector<Vec2> points, double radius);

Shape Union(std::vector<Shape> parts);
Shape Intersect(Shape a, Shape b);
Shape Subtract(Shape from, Shape cut);
// The shape grown (positive) or shrunk (negative) by `by`: rounds corners.
Shape Offset(Shape s, double by);
// Everything above (y < limit) or below (y > limit) a horizontal line.
Shape Above(double limit_y);
Shape Below(double limit_y);
// The shape mirrored about the vertical line x = axis_x.
Shape MirrorX(Shape s, double axis_x);
// The shape turned about `pivot` so that the direction (1, 0) becomes
// `direction` (normalised here), then moved by `shift`.
Shape Turn(Shape s, Vec2 pivot, Vec2 direction, Vec2 shift = {});
// The shape moved by `by`.
Shape Shifted(Shape s, Vec2 by);
// The rim of `s` that moving it by `by` uncovers: a crescent on the side
// facing away from `by` (the shadow side when `by` points at the light).
Shape Rim(const Shape& s, Vec2 by);

}  // namespace art
