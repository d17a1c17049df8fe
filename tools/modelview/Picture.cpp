/*
 * Draws triangles into an RGB buffer on the CPU and saves such buffers as PNG without an image
 * library. Draw turns each corner into pixel coordinates plus a depth, walks the pixels in the
 * triangle's bounding box, and keeps the nearest surface at each one. Paste assembles finished
 * pictures into a larger sheet. WritePng wraps the rows in a zlib stream and hands it to Chunk,
 * which relies on Word for byte order and Crc for the checksum.
 */
#include "tools/modelview/Picture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <limits>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace modelview {

namespace {

// Where pixel (x, y) of a picture `width` pixels wide sits, counted in pixels.
std::size_t PixelIndex(int x, int y, int width) {
  return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
         static_cast<std::size_t>(x);
}

// The distance of 10 does not affect size, because Draw uses no perspective; it only shifts all
// depths equally. Top needs +Z as its up direction: looking straight down, +Y would be parallel to
// the line of sight and lookAt could not form a basis.
glm::mat4 ViewMatrix(View view, glm::vec3 centre) {
  switch (view) {
    case View::Side:
      return glm::lookAt(centre + glm::vec3(-10, 0, 0), centre, {0, 1, 0});
    case View::Front:
      return glm::lookAt(centre + glm::vec3(0, 0, 10), centre, {0, 1, 0});
    case View::Top:
      return glm::lookAt(centre + glm::vec3(0, 10, 0), centre, {0, 0, 1});
    case View::ThreeQuarter:
      return glm::lookAt(centre + glm::normalize(glm::vec3(-6, 4, 8)) * 10.0f, centre, {0, 1, 0});
  }
  return glm::mat4(1.0f);
}

std::uint32_t Crc(const std::vector<std::uint8_t>& bytes, std::size_t from) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (std::size_t i = from; i < bytes.size(); ++i) {
    crc ^= bytes[i];
    for (int k = 0; k < 8; ++k) {
      // The subtraction makes a mask without branching: a low bit of 1 gives all ones and applies
      // the polynomial, 0 gives zero and leaves only the shift.
      crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
  }
  return ~crc;
}

// Most significant byte first, as PNG fields and the Adler-32 need: 0x01020304 is appended as 01
// 02 03 04.
void Word(std::vector<std::uint8_t>& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) {
    out.push_back(static_cast<std::uint8_t>(value >> shift));
  }
}

void Chunk(std::vector<std::uint8_t>& png, const char* type,
           const std::vector<std::uint8_t>& data) {
  Word(png, static_cast<std::uint32_t>(data.size()));
  // Taken after the length is written, because a chunk's CRC covers its type and data but not its
  // length.
  const std::size_t start = png.size();
  png.insert(png.end(), type, type + 4);
  png.insert(png.end(), data.begin(), data.end());
  Word(png, Crc(png, start));
}

}  // namespace

Picture::Picture(int w, int h, glm::vec3 background)
    : width(w), height(h), covered(static_cast<std::size_t>(w * h), false) {
  for (int i = 0; i < w * h; ++i) {
    for (int c = 0; c < 3; ++c) {
      // Clamped before scaling so the cast cannot leave the byte range; the fraction is cut off,
      // so 0.78 becomes 198.
      rgb.push_back(static_cast<std::uint8_t>(std::clamp(background[c], 0.0f, 1.0f) * 255.0f));
    }
  }
}

Picture Draw(const std::vector<Triangle>& triangles, View view, glm::vec3 centre,
             float metresAcross, int size, bool ground) {
  Picture picture(size, size, {0.78f, 0.84f, 0.9f});
  // View-space z grows towards the camera, so the lowest float means "nothing drawn yet" and
  // larger values win.
  std::vector<float> depth(static_cast<std::size_t>(size * size),
                           std::numeric_limits<float>::lowest());
  const glm::mat4 look = ViewMatrix(view, centre);
  const float pixels = static_cast<float>(size) / metresAcross;
  auto project = [&](glm::vec3 p) {
    const glm::vec3 v = glm::vec3(look * glm::vec4(p, 1.0f));
    const float half = static_cast<float>(size) / 2.0f;
    // Picture rows run downwards while view y runs up, hence the minus. With 200 pixels across 2
    // metres, a point 0.5 m above the centre lands on y = 100 - 50 = 50.
    return glm::vec3(half + v.x * pixels, half - v.y * pixels, v.z);
  };
  // In these two views the plane y = 0 is seen edge-on, so it falls on a single row and everything
  // below can be filled. The fill leaves depth and covered alone, so triangles always draw over it
  // and silhouettes do not include it.
  if (ground && (view == View::Side || view == View::Front)) {
    const int row = static_cast<int>(std::floor(project(glm::vec3(centre.x, 0, centre.z)).y));
    for (int y = std::max(row, 0); y < size; ++y) {
      for (int x = 0; x < size; ++x) {
        std::uint8_t* at = &picture.rgb[PixelIndex(x, y, size) * 3];
        at[0] = 150, at[1] = 165, at[2] = 120;
      }
    }
  }
  const glm::vec3 light = glm::normalize(glm::vec3(-0.4f, 0.9f, 0.5f));
  for (const Triangle& triangle : triangles) {
    std::array<glm::vec3, 3> s;
    for (int c = 0; c < 3; ++c) {
      s[static_cast<std::size_t>(c)] = project(triangle.corner[c]);
    }
    // Twice the signed area. Its sign depends on the winding, but the weights below are divided by
    // it, so both windings are drawn; near-zero areas are skipped to keep that division sound.
    const float area =
        (s[1].x - s[0].x) * (s[2].y - s[0].y) - (s[2].x - s[0].x) * (s[1].y - s[0].y);
    if (std::abs(area) < 1e-9f) {
      continue;
    }
    const glm::vec3 normal =
        glm::normalize(triangle.normal[0] + triangle.normal[1] + triangle.normal[2]);
    // One shade for the whole triangle: 0.35 when turned away from the light, rising to 1.0 when
    // facing it.
    const glm::vec3 shade =
        triangle.color * (0.35f + 0.65f * std::max(0.0f, glm::dot(normal, light)));
    // The box is cut to the picture, so a triangle wholly outside gives an empty range and no
    // pixel index goes out of bounds.
    const int x0 = std::max(0, static_cast<int>(std::floor(std::min({s[0].x, s[1].x, s[2].x}))));
    const int x1 =
        std::min(size - 1, static_cast<int>(std::ceil(std::max({s[0].x, s[1].x, s[2].x}))));
    const int y0 = std::max(0, static_cast<int>(std::floor(std::min({s[0].y, s[1].y, s[2].y}))));
    const int y1 =
        std::min(size - 1, static_cast<int>(std::ceil(std::max({s[0].y, s[1].y, s[2].y}))));
    for (int y = y0; y <= y1; ++y) {
      for (int x = x0; x <= x1; ++x) {
        const float px = static_cast<float>(x) + 0.5f;
        const float py = static_cast<float>(y) + 0.5f;
        const float w0 = ((s[1].x - px) * (s[2].y - py) - (s[2].x - px) * (s[1].y - py)) / area;
        const float w1 = ((s[2].x - px) * (s[0].y - py) - (s[0].x - px) * (s[2].y - py)) / area;
        const float w2 = 1.0f - w0 - w1;
        // A weight of exactly zero counts as inside, so neighbours sharing an edge leave no gap
        // there.
        if (w0 < 0.0f || w1 < 0.0f || w2 < 0.0f) {
          continue;
        }
        const float z = w0 * s[0].z + w1 * s[1].z + w2 * s[2].z;
        const std::size_t pixel = PixelIndex(x, y, size);
        // On equal depth the triangle drawn first keeps the pixel.
        if (z <= depth[pixel]) {
          continue;
        }
        depth[pixel] = z;
        picture.covered[pixel] = true;
        for (int c = 0; c < 3; ++c) {
          picture.rgb[pixel * 3 + static_cast<std::size_t>(c)] =
              static_cast<std::uint8_t>(std::clamp(shade[c], 0.0f, 1.0f) * 255.0f);
        }
      }
    }
  }
  return picture;
}

// Clips at the right and bottom edges only, so x and y must not be negative. Colours alone are
// copied; the sheet's covered flags stay as they were.
void Paste(Picture& sheet, const Picture& cell, int x, int y) {
  for (int row = 0; row < cell.height && y + row < sheet.height; ++row) {
    for (int column = 0; column < cell.width && x + column < sheet.width; ++column) {
      const std::size_t from = PixelIndex(column, row, cell.width) * 3;
      const std::size_t to = PixelIndex(x + column, y + row, sheet.width) * 3;
      std::copy_n(&cell.rgb[from], 3, &sheet.rgb[to]);
    }
  }
}

bool WritePng(const std::string& path, const Picture& picture) {
  std::vector<std::uint8_t> raw;
  for (int y = 0; y < picture.height; ++y) {
    raw.push_back(0);  // no filter
    const auto rowBytes = static_cast<std::ptrdiff_t>(picture.width) * 3;
    const auto row = picture.rgb.begin() + y * rowBytes;
    raw.insert(raw.end(), row, row + rowBytes);
  }
  // zlib stream of stored deflate blocks, then the Adler-32 of the raw bytes.
  std::vector<std::uint8_t> z{0x78, 0x01};
  // A stored block holds at most 65535 bytes, so 100000 bytes become blocks of 65535 and 34465.
  // The at == 0 test still writes one final block when there is no data.
  for (std::size_t at = 0; at < raw.size() || at == 0; at += 65535) {
    const std::size_t n = std::min<std::size_t>(65535, raw.size() - at);
    // Block header: a flag set on the last block only, then the length, low byte first, and its
    // complement.
    z.push_back(at + n >= raw.size() ? 1 : 0);
    z.push_back(static_cast<std::uint8_t>(n));
    z.push_back(static_cast<std::uint8_t>(n >> 8));
    z.push_back(static_cast<std::uint8_t>(~n));
    z.push_back(static_cast<std::uint8_t>(~n >> 8));
    z.insert(z.end(), raw.begin() + static_cast<std::ptrdiff_t>(at),
             raw.begin() + static_cast<std::ptrdiff_t>(at + n));
  }
  std::uint32_t a = 1;
  std::uint32_t b = 0;
  for (std::uint8_t byte : raw) {
    // Reducing at every byte keeps both sums below 65521, so they fit the two 16-bit halves joined
    // below.
    a = (a + byte) % 65521;
    b = (b + a) % 65521;
  }
  Word(z, (b << 16) | a);
  std::vector<std::uint8_t> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<std::uint8_t> header;
  Word(header, static_cast<std::uint32_t>(picture.width));
  Word(header, static_cast<std::uint32_t>(picture.height));
  header.insert(header.end(), {8, 2, 0, 0, 0});
  Chunk(png, "IHDR", header);
  Chunk(png, "IDAT", z);
  Chunk(png, "IEND", {});
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  // A file that could not be opened leaves the stream failed, so this one test covers both opening
  // and writing.
  return static_cast<bool>(out);
}

}  // namespace modelview
