/*
 * Builds shapes as trees of nodes that stay fixed once made, so several parents can share one
 * subtree. The functions at the end wrap a new node in a Shape. A distance query runs from the
 * root down: mirroring and turning nodes map the point back into their child's coordinates, unions
 * and intersections take a minimum or maximum, and the leaves measure. Boxes are worked out the
 * other way, from the leaves up. An empty Shape must not be an operand, since a query would go
 * through its null node.
 */
#include "art/shape.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace art {

double Length(Vec2 a) { return std::sqrt(Dot(a, a)); }

namespace {

// Stands for "no limit" in boxes and is where a union's minimum search starts, so real coordinates
// and distances must stay well below it.
constexpr double kFar = 1e6;

double Clamp(double v, double lo, double hi) { return std::min(std::max(v, lo), hi); }

Box Hull(const Box& a, const Box& b) {
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
          std::max(a.bottom, b.bottom)};
}

class CircleNode : public ShapeNode {
 public:
  CircleNode(Vec2 c, double r) : c_(c), r_(r) {}
  double Distance(Vec2 p) const override { return Length(p - c_) - r_; }
  Box Bounds() const override { return {c_.x - r_, c_.y - r_, c_.x + r_, c_.y + r_}; }

 private:
  Vec2 c_;
  double r_;
};

// A close approximation of the distance to an ellipse: exact on the curve,
// off by a little away from it, which only makes outlines a shade uneven.
class EllipseNode : public ShapeNode {
 public:
  EllipseNode(Vec2 c, double rx, double ry) : c_(c), rx_(rx), ry_(ry) {}
  double Distance(Vec2 p) const override {
    const Vec2 q = p - c_;
    const double k0 = Length({q.x / rx_, q.y / ry_});
    const double k1 = Length({q.x / (rx_ * rx_), q.y / (ry_ * ry_)});
    // At the centre k0 and k1 are both 0 and the division below would be 0/0; the depth there is
    // the shorter radius.
    if (k1 == 0) return -std::min(rx_, ry_);
    // With radii 4 and 2 and a point 8 to the right of the centre, k0 = 2 and k1 = 0.5, which
    // gives 4.
    return k0 * (k0 - 1.0) / k1;
  }
  Box Bounds() const override { return {c_.x - rx_, c_.y - ry_, c_.x + rx_, c_.y + ry_}; }

 private:
  Vec2 c_;
  double rx_, ry_;
};

class RoundBoxNode : public ShapeNode {
 public:
  RoundBoxNode(Vec2 c, Vec2 half, double r) : c_(c), half_(half), r_(r) {}
  double Distance(Vec2 p) const override {
    // Folds the point into one quadrant and measures from an inner box smaller by r on each side;
    // taking r off at the end restores the size and rounds the corners. With half {10, 5}, r = 2
    // and a point {11, 7} from the centre, d = {3, 4} and the distance is 5 - 2 = 3.
    const Vec2 d{std::abs(p.x - c_.x) - half_.x + r_, std::abs(p.y - c_.y) - half_.y + r_};
    const Vec2 outside{std::max(d.x, 0.0), std::max(d.y, 0.0)};
    return Length(outside) + std::min(std::max(d.x, d.y), 0.0) - r_;
  }
  Box Bounds() const override {
    return {c_.x - half_.x, c_.y - half_.y, c_.x + half_.x, c_.y + half_.y};
  }

 private:
  Vec2 c_, half_;
  double r_;
};

// A stroke whose radius changes along it: the hull of two discs.
class CapsuleNode : public ShapeNode {
 public:
  CapsuleNode(Vec2 a, Vec2 b, double ra, double rb) : a_(a), b_(b), ra_(ra), rb_(rb) {}
  double Distance(Vec2 p) const override {
    const Vec2 ab = b_ - a_;
    const double h = Dot(ab, ab);
    // Also catches a and b coinciding (h = 0) before the division by h, and keeps the square root
    // of h - k_b * k_b real.
    if (h <= (ra_ - rb_) * (ra_ - rb_)) {  // one disc holds the other
      return std::min(Length(p - a_) - ra_, Length(p - b_) - rb_);
    }
    const Vec2 w = p - a_;
    // The point seen from a, across the axis (both sides folded together) and along it, in units
    // of the axis length. For a = {0, 0}, b = {10, 0}, both radii 3 and p = {5, 7}, q = {0.7,
    // 0.5}, c = {10, 0}, k = 5 and m = 7, so the distance is 4.
    const Vec2 q{std::abs(w.x * ab.y - w.y * ab.x) / h, Dot(w, ab) / h};
    const double k_b = ra_ - rb_;
    const Vec2 c{std::sqrt(h - k_b * k_b), k_b};
    const double k = c.x * q.y - c.y * q.x;
    const double m = Dot(c, q);
    const double n = Dot(q, q);
    // k is the position along the slanted side: before its start the disc at a is nearest, past
    // its end the disc at b, and between them the straight side.
    if (k < 0.0) return std::sqrt(h * n) - ra_;
    if (k > c.x) return std::sqrt(h * (n + 1.0 - 2.0 * q.y)) - rb_;
    return m - ra_;
  }
  Box Bounds() const override {
    return Hull({a_.x - ra_, a_.y - ra_, a_.x + ra_, a_.y + ra_},
                {b_.x - rb_, b_.y - rb_, b_.x + rb_, b_.y + rb_});
  }

 private:
  Vec2 a_, b_;
  double ra_, rb_;
};

class PolygonNode : public ShapeNode {
 public:
  explicit PolygonNode(std::vector<Vec2> v) : v_(std::move(v)) {
    if (v_.size() < 3) throw std::invalid_argument("a polygon needs three corners");
  }
  double Distance(Vec2 p) const override {
    double d = Dot(p - v_[0], p - v_[0]);
    double s = 1.0;
    for (size_t i = 0, j = v_.size() - 1; i < v_.size(); j = i, ++i) {
      const Vec2 e = v_[j] - v_[i];
      const Vec2 w = p - v_[i];
      // The clamp keeps the nearest point between the edge's two corners, so past an end the
      // corner itself is measured.
      const Vec2 b = w - e * Clamp(Dot(w, e) / Dot(e, e), 0.0, 1.0);
      d = std::min(d, Dot(b, b));
      // Flips the sign for each edge that crosses the horizontal line through p to its right; an
      // odd number of crossings means inside. Pairing >= with < counts a corner shared by two
      // edges once, and testing both directions makes the winding order irrelevant.
      const bool c1 = p.y >= v_[i].y, c2 = p.y<v_[j].y, c3 = e.x * w.y> e.y * w.x;
      if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
  }
  Box Bounds() const override {
    Box b{v_[0].x, v_[0].y, v_[0].x, v_[0].y};
    for (const Vec2& c : v_) b = Hull(b, {c.x, c.y, c.x, c.y});
    return b;
  }

 private:
  std::vector<Vec2> v_;
};

// The sign is right everywhere, but where parts overlap the depth can be understated: circles of
// radius 5 centred at x = 0 and x = 6 both give -2 at x = 3, though the outline is 4 away.
class UnionNode : public ShapeNode {
 public:
  explicit UnionNode(std::vector<Shape> parts) : parts_(std::move(parts)) {
    if (parts_.empty()) throw std::invalid_argument("a union of nothing");
    // Starts from a real part, because a default box would pull the origin into the hull. The box
    // is kept, so asking for it does not walk the parts again.
    bounds_ = parts_[0].Bounds();
    for (const Shape& s : parts_) bounds_ = Hull(bounds_, s.Bounds());
  }
  double Distance(Vec2 p) const override {
    double d = kFar;
    for (const Shape& s : parts_) d = std::min(d, s.Distance(p));
    return d;
  }
  Box Bounds() const override { return bounds_; }

 private:
  std::vector<Shape> parts_;
  Box bounds_;
};

class IntersectNode : public ShapeNode {
 public:
  IntersectNode(Shape a, Shape b, bool cut) : a_(std::move(a)), b_(std::move(b)), cut_(cut) {}
  double Distance(Vec2 p) const override {
    const double db = b_.Distance(p);
    // Negating b's distance swaps its inside and outside, which turns the intersection into a
    // subtraction.
    return std::max(a_.Distance(p), cut_ ? -db : db);
  }
  Box Bounds() const override {
    const Box a = a_.Bounds();
    if (cut_) return a;
    const Box b = b_.Bounds();
    // Operands that lie apart can give an inside-out box: 0 to 4 and 6 to 9 give left 6 and right
    // 4.
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
            std::min(a.bottom, b.bottom)};
  }

 private:
  Shape a_, b_;
  bool cut_;
};

class OffsetNode : public ShapeNode {
 public:
  OffsetNode(Shape s, double by) : s_(std::move(s)), by_(by) {}
  double Distance(Vec2 p) const override { return s_.Distance(p) - by_; }
  // Shrinking leaves the child's box as it is: larger than needed, but still around the shape.
  Box Bounds() const override { return s_.Bounds().Grown(std::max(by_, 0.0)); }

 private:
  Shape s_;
  double by_;
};

class HalfPlaneNode : public ShapeNode {
 public:
  HalfPlaneNode(double limit, bool above) : limit_(limit), above_(above) {}
  double Distance(Vec2 p) const override { return above_ ? p.y - limit_ : limit_ - p.y; }
  Box Bounds() const override {
    return above_ ? Box{-kFar, -kFar, kFar, limit_} : Box{-kFar, limit_, kFar, kFar};
  }

 private:
  double limit_;
  bool above_;
};

class MirrorNode : public ShapeNode {
 public:
  MirrorNode(Shape s, double axis) : s_(std::move(s)), axis_(axis) {}
  double Distance(Vec2 p) const override { return s_.Distance({2 * axis_ - p.x, p.y}); }
  Box Bounds() const override {
    const Box b = s_.Bounds();
    // Mirroring swaps the sides: about axis 320, a box from 100 to 200 becomes 440 to 540.
    return {2 * axis_ - b.right, b.top, 2 * axis_ - b.left, b.bottom};
  }

 private:
  Shape s_;
  double axis_;
};

class TurnNode : public ShapeNode {
 public:
  TurnNode(Shape s, Vec2 pivot, Vec2 direction, Vec2 shift)
      : s_(std::move(s)), pivot_(pivot), shift_(shift) {
    const double len = Length(direction);
    if (len == 0) throw std::invalid_argument("a turn needs a direction");
    cos_ = direction.x / len;
    sin_ = direction.y / len;
  }
  double Distance(Vec2 p) const override {
    const Vec2 q = p - shift_ - pivot_;
    // Undoes the shift, then turns by the opposite angle; Bounds applies the same steps forwards.
    return s_.Distance(pivot_ + Vec2{cos_ * q.x + sin_ * q.y, -sin_ * q.x + cos_ * q.y});
  }
  Box Bounds() const override {
    const Box b = s_.Bounds();
    // Starts inside out so that the first corner replaces all four sides.
    Box out{kFar, kFar, -kFar, -kFar};
    for (Vec2 corner : {Vec2{b.left, b.top}, Vec2{b.right, b.top}, Vec2{b.left, b.bottom},
                        Vec2{b.right, b.bottom}}) {
      const Vec2 q = corner - pivot_;
      const Vec2 r = pivot_ + shift_ + Vec2{cos_ * q.x - sin_ * q.y, sin_ * q.x + cos_ * q.y};
      out = Hull(out, {r.x, r.y, r.x, r.y});
    }
    return out;
  }

 private:
  Shape s_;
  Vec2 pivot_, shift_;
  double cos_ = 1, sin_ = 0;
};

template <typename Node, typename... Args>
Shape Make(Args&&... args) {
  return Shape(std::make_shared<const Node>(std::forward<Args>(args)...));
}

}  // namespace

Shape Circle(Vec2 centre, double radius) { return Make<CircleNode>(centre, radius); }
Shape Ellipse(Vec2 centre, double rx, double ry) { return Make<EllipseNode>(centre, rx, ry); }
Shape RoundBox(Vec2 centre, Vec2 half, double corner_radius) {
  return Make<RoundBoxNode>(centre, half, corner_radius);
}
Shape Capsule(Vec2 a, Vec2 b, double ra, double rb) { return Make<CapsuleNode>(a, b, ra, rb); }
Shape Polygon(std::vector<Vec2> corners) { return Make<PolygonNode>(std::move(corners)); }

// Tips alternate with inner corners a quarter of r out on both axes: for r = 8 at the origin, {0,
// -8} is followed by {2, -2}.
Shape Twinkle(Vec2 c, double r) {
  return Polygon({{c.x, c.y - r},
                  {c.x + r * 0.25, c.y - r * 0.25},
                  {c.x + r, c.y},
                  {c.x + r * 0.25, c.y + r * 0.25},
                  {c.x, c.y + r},
                  {c.x - r * 0.25, c.y + r * 0.25},
                  {c.x - r, c.y},
                  {c.x - r * 0.25, c.y - r * 0.25}});
}

Shape CurveStroke(Vec2 p0, Vec2 p1, Vec2 p2, double r0, double r2) {
  constexpr int kSteps = 24;
  std::vector<Shape> pieces;
  Vec2 prev = p0;
  double prev_r = r0;
  for (int i = 1; i <= kSteps; ++i) {
    const double t = double(i) / kSteps;
    const Vec2 p = p0 * ((1 - t) * (1 - t)) + p1 * (2 * t * (1 - t)) + p2 * (t * t);
    const double r = r0 + (r2 - r0) * t;
    // Each piece starts with the point and radius the last one ended with, so the stroke has no
    // gaps or steps in width. Halfway, at i = 12, the points weigh 0.25, 0.5 and 0.25, and radii 4
    // and 2 give 3.
    pieces.push_back(Capsule(prev, p, prev_r, r));
    prev = p;
    prev_r = r;
  }
  return Union(std::move(pieces));
}

Shape PolylineStroke(std::vector<Vec2> points, double radius) {
  // One point makes no segments, and Union throws on an empty list; an empty `points` does end in
  // that exception.
  if (points.size() == 1) return Circle(points[0], radius);
  std::vector<Shape> pieces;
  for (size_t i = 1; i < points.size(); ++i) {
    pieces.push_back(Capsule(points[i - 1], points[i], radius, radius));
  }
  return Union(std::move(pieces));
}

Shape Union(std::vector<Shape> parts) { return Make<UnionNode>(std::move(parts)); }
Shape Intersect(Shape a, Shape b) { return Make<IntersectNode>(std::move(a), std::move(b), false); }
Shape Subtract(Shape from, Shape cut) {
  return Make<IntersectNode>(std::move(from), std::move(cut), true);
}
Shape Offset(Shape s, double by) { return Make<OffsetNode>(std::move(s), by); }
Shape Above(double limit_y) { return Make<HalfPlaneNode>(limit_y, true); }
Shape Below(double limit_y) { return Make<HalfPlaneNode>(limit_y, false); }
Shape MirrorX(Shape s, double axis_x) { return Make<MirrorNode>(std::move(s), axis_x); }
Shape Turn(Shape s, Vec2 pivot, Vec2 direction, Vec2 shift) {
  return Make<TurnNode>(std::move(s), pivot, direction, shift);
}

// The direction {1, 0} means no turn, so the pivot has no effect.
Shape Shifted(Shape s, Vec2 by) { return Turn(std::move(s), {}, {1, 0}, by); }
Shape Rim(const Shape& s, Vec2 by) { return Subtract(s, Shifted(s, by)); }

}  // namespace art
