#include "tools/spritegen/Canvas.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

namespace spritegen {

Canvas::Canvas(int width, int height)
    : width_(width),
      height_(height),
      pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), glm::vec4(0.0f)) {
}

std::size_t Canvas::Index(int x, int y) const {
  return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
         static_cast<std::size_t>(x);
}

void Canvas::Fill(const Shape& shape, glm::vec4 colour) {
  Fill(shape, [colour](glm::vec2) { return colour; });
}

void Canvas::Fill(const Shape& shape, const Paint& paint) {
  const int left = std::max(0, static_cast<int>(std::floor(shape.low.x)) - 1);
  const int top = std::max(0, static_cast<int>(std::floor(shape.low.y)) - 1);
  const int right = std::min(width_, static_cast<int>(std::ceil(shape.high.x)) + 1);
  const int bottom = std::min(height_, static_cast<int>(std::ceil(shape.high.y)) + 1);
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) {
      const glm::vec2 at{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
      // A one-pixel ramp across the edge is the pixel's covered share, near enough.
      const float coverage = std::clamp(0.5f - shape.distance(at), 0.0f, 1.0f);
      if (coverage <= 0.0f) {
        continue;
      }
      glm::vec4 source = paint(at);
      source.a *= coverage;
      glm::vec4& target = pixels_[Index(x, y)];
      const float alpha = source.a + target.a * (1.0f - source.a);
      if (alpha <= 0.0f) {
        continue;
      }
      const glm::vec3 colour =
          (glm::vec3(source) * source.a + glm::vec3(target) * target.a * (1.0f - source.a)) / alpha;
      target = {colour, alpha};
    }
  }
}

void Canvas::Cover(const Paint& paint) {
  Fill({[](glm::vec2) { return -1.0f; },
        {0.0f, 0.0f},
        {static_cast<float>(width_), static_cast<float>(height_)}},
       paint);
}

std::vector<unsigned char> Canvas::Rgba() const {
  std::vector<unsigned char> bytes;
  bytes.reserve(pixels_.size() * 4);
  for (const glm::vec4& pixel : pixels_) {
    for (int channel = 0; channel < 4; ++channel) {
      const float value = std::clamp(pixel[channel], 0.0f, 1.0f);
      bytes.push_back(static_cast<unsigned char>(std::lround(value * 255.0f)));
    }
  }
  return bytes;
}

Shape Circle(glm::vec2 centre, float radius) {
  return {[=](glm::vec2 at) { return glm::length(at - centre) - radius; }, centre - radius,
          centre + radius};
}

Shape RoundedBox(glm::vec2 low, glm::vec2 high, float radius) {
  const glm::vec2 centre = (low + high) * 0.5f;
  const glm::vec2 half = (high - low) * 0.5f - radius;
  return {[=](glm::vec2 at) {
            const glm::vec2 q = glm::abs(at - centre) - half;
            return glm::length(glm::max(q, 0.0f)) + std::min(std::max(q.x, q.y), 0.0f) - radius;
          },
          low, high};
}

Shape Segment(glm::vec2 a, glm::vec2 b, float width) {
  const float half = width * 0.5f;
  return {[=](glm::vec2 at) {
            const glm::vec2 along = b - a;
            const float t =
                std::clamp(glm::dot(at - a, along) / glm::dot(along, along), 0.0f, 1.0f);
            return glm::length(at - a - along * t) - half;
          },
          glm::min(a, b) - half, glm::max(a, b) + half};
}

Shape Polygon(std::vector<glm::vec2> corners) {
  // Winding sign, so that inside is negative whichever way the corners go round.
  float area = 0.0f;
  glm::vec2 low = corners.front();
  glm::vec2 high = corners.front();
  for (std::size_t i = 0; i < corners.size(); ++i) {
    const glm::vec2 a = corners[i];
    const glm::vec2 b = corners[(i + 1) % corners.size()];
    area += a.x * b.y - b.x * a.y;
    low = glm::min(low, a);
    high = glm::max(high, a);
  }
  const float winding = area < 0.0f ? -1.0f : 1.0f;
  return {[corners = std::move(corners), winding](glm::vec2 at) {
            float nearest = 1e9f;
            bool inside = true;
            for (std::size_t i = 0; i < corners.size(); ++i) {
              const glm::vec2 a = corners[i];
              const glm::vec2 b = corners[(i + 1) % corners.size()];
              const glm::vec2 edge = b - a;
              const float t = std::clamp(glm::dot(at - a, edge) / glm::dot(edge, edge), 0.0f, 1.0f);
              nearest = std::min(nearest, glm::length(at - a - edge * t));
              const float side = (edge.x * (at.y - a.y) - edge.y * (at.x - a.x)) * winding;
              inside = inside && side >= 0.0f;
            }
            return inside ? -nearest : nearest;
          },
          low, high};
}

Shape Outline(Shape shape, float width) {
  const float half = width * 0.5f;
  return {[distance = std::move(shape.distance), half](glm::vec2 at) {
            return std::abs(distance(at)) - half;
          },
          shape.low - half, shape.high + half};
}

Shape Union(Shape a, Shape b) {
  const glm::vec2 low = glm::min(a.low, b.low);
  const glm::vec2 high = glm::max(a.high, b.high);
  return {[a = std::move(a.distance), b = std::move(b.distance)](glm::vec2 at) {
            return std::min(a(at), b(at));
          },
          low, high};
}

Shape Cut(Shape a, Shape b) {
  const glm::vec2 low = a.low;
  const glm::vec2 high = a.high;
  return {[a = std::move(a.distance), b = std::move(b.distance)](glm::vec2 at) {
            return std::max(a(at), -b(at));
          },
          low, high};
}

Paint VerticalGradient(glm::vec4 top, glm::vec4 bottom, float from, float to) {
  return [=](glm::vec2 at) {
    const float t = std::clamp((at.y - from) / (to - from), 0.0f, 1.0f);
    return top + (bottom - top) * t;
  };
}

}  // namespace spritegen
