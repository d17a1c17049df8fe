#pragma once
// A picture painted with anti-aliased shapes described by signed distances (negative inside),
// so that every edge is smooth at any sprite size.

#include <functional>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace spritegen {

// Distance in pixels from a point to a shape's edge (negative inside), and the box outside
// which the shape is sure not to reach, so painting skips the rest of the picture.
struct Shape {
  std::function<float(glm::vec2)> distance;
  glm::vec2 low;
  glm::vec2 high;
};
// The colour of a shape at a point (straight alpha, each 0..1).
using Paint = std::function<glm::vec4(glm::vec2)>;

class Canvas {
 public:
  Canvas(int width, int height);

  int Width() const { return width_; }
  int Height() const { return height_; }

  // Lays `shape` over what is there, in `colour`. Coordinates are pixels from the top-left
  // corner, a pixel's centre at +0.5.
  void Fill(const Shape& shape, glm::vec4 colour);
  void Fill(const Shape& shape, const Paint& paint);
  // Every pixel, whatever the shape.
  void Cover(const Paint& paint);

  glm::vec4 At(int x, int y) const { return pixels_[Index(x, y)]; }
  // 8-bit RGBA, rows from the top.
  std::vector<unsigned char> Rgba() const;

 private:
  std::size_t Index(int x, int y) const;

  int width_;
  int height_;
  std::vector<glm::vec4> pixels_;
};

// Shapes, in pixels.
Shape Circle(glm::vec2 centre, float radius);
// A box from `low` to `high` with corners rounded by `radius`.
Shape RoundedBox(glm::vec2 low, glm::vec2 high, float radius);
// A line from `a` to `b`, `width` across, with round ends.
Shape Segment(glm::vec2 a, glm::vec2 b, float width);
// A convex polygon, its corners in either winding.
Shape Polygon(std::vector<glm::vec2> corners);
// The edge of `shape` as a band `width` wide, centred on it.
Shape Outline(Shape shape, float width);
Shape Union(Shape a, Shape b);
// `a` less what `b` covers.
Shape Cut(Shape a, Shape b);

// A top-to-bottom blend from `top` to `bottom` between rows `from` and `to`.
Paint VerticalGradient(glm::vec4 top, glm::vec4 bottom, float from, float to);

}  // namespace spritegen
