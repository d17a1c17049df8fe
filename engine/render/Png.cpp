/*
 * Converts between PNG data and 8-bit RGBA pictures through libpng. ReadPng loads a file's bytes
 * and hands them to DecodePng, which libpng feeds from memory through ReadFromMemory. libpng
 * reports errors by jumping back to the setjmp in WritePng or DecodePng, where its structures are
 * freed and a Failure is returned.
 */
#include "engine/render/Png.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>

#include <png.h>

#include "engine/core/Assert.h"

namespace engine {
namespace {

// Sprites and screenshots are far smaller; a larger side is a broken or hostile file.
constexpr int kLargestSide = 8192;

// unique_ptr calls this only for a file that was opened, so fclose gets no null.
struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

// Read position in the bytes. It only refers to the string, which must outlive the decoding.
struct MemoryReader {
  const std::string& bytes;
  std::size_t at = 0;
};

void ReadFromMemory(png_structp png, png_bytep out, png_size_t count) {
  auto* reader = static_cast<MemoryReader*>(png_get_io_ptr(png));
  if (reader->at + count > reader->bytes.size()) {
    // Does not return: it jumps to the setjmp in DecodePng, so the copy below never reads past the
    // end.
    png_error(png, "the file ends early");
  }
  std::memcpy(out, reader->bytes.data() + reader->at, count);
  reader->at += count;
}

}  // namespace

std::uint32_t Picture::At(int x, int y) const {
  TG_ASSERT(x >= 0 && y >= 0 && x < width && y < height, "pixel outside the picture");
  // In a picture 2 pixels wide, x 1 and y 2 start at byte (2 * 2 + 1) * 4 = 20.
  const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                                 static_cast<std::size_t>(x)) *
                                4];
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
         p[3];
}

Result<void> WritePng(const std::filesystem::path& path, const Picture& picture) {
  TG_ASSERT(picture.rgba.size() == static_cast<std::size_t>(picture.width) *
                                       static_cast<std::size_t>(picture.height) * 4,
            "picture size and pixels disagree");
  const std::string name = path.string();
  // Opening empties an existing file, so its old content is gone even if a later step fails. The
  // file is owned from before setjmp, so each return closes it.
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(name.c_str(), "wb"));
  if (!file) {
    return Failure{name + ": cannot be written: " + std::strerror(errno)};
  }
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    // `png` may be null here as well; libpng accepts that.
    png_destroy_write_struct(&png, nullptr);
    return Failure{name + ": out of memory for the PNG writer"};
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return Failure{name + ": the PNG could not be written"};
  }
  png_init_io(png, file.get());
  png_set_IHDR(png, info, static_cast<png_uint_32>(picture.width),
               static_cast<png_uint_32>(picture.height), 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < picture.height; ++y) {
    png_write_row(
        png, const_cast<png_bytep>(&picture.rgba[static_cast<std::size_t>(y) *
                                                 static_cast<std::size_t>(picture.width) * 4]));
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // Pushes out buffered bytes while an error can still be reported; the result of fclose is
  // ignored.
  if (std::fflush(file.get()) != 0) {
    return Failure{name + ": cannot be written: " + std::strerror(errno)};
  }
  return {};
}

Result<Picture> DecodePng(const std::string& bytes, const std::string& name) {
  // The length is tested first so that the 8 signature bytes are there to compare. The reader
  // still starts at byte 0, because libpng checks the signature itself.
  if (bytes.size() < 8 || png_sig_cmp(reinterpret_cast<png_const_bytep>(bytes.data()), 0, 8) != 0) {
    return Failure{name + ": not a PNG file"};
  }
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    return Failure{name + ": out of memory for the PNG reader"};
  }
  // Everything with a destructor is made before setjmp: a PNG error jumps back over the code
  // below it.
  Picture picture;
  std::vector<png_bytep> rows;
  MemoryReader reader{bytes};
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return Failure{name + ": a broken PNG file"};
  }
  png_set_read_fn(png, &reader, ReadFromMemory);
  png_read_info(png, info);
  // Whatever the file holds, read it as 8-bit RGBA.
  png_set_expand(png);
  // Cuts 16-bit channels to 8 bits, to fit the four bytes per pixel allocated below.
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  // Pictures without alpha become opaque; an alpha channel already there is kept.
  png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
  // Must follow the conversions above, as it applies them to the row layout.
  png_read_update_info(png, info);
  picture.width = static_cast<int>(png_get_image_width(png, info));
  picture.height = static_cast<int>(png_get_image_height(png, info));
  // Checked before any pixel memory is taken: the largest picture let through needs 8192 * 8192 *
  // 4 bytes, 256 MiB.
  if (picture.width <= 0 || picture.height <= 0 || picture.width > kLargestSide ||
      picture.height > kLargestSide) {
    png_destroy_read_struct(&png, &info, nullptr);
    return Failure{name + ": the picture is empty or larger than " + std::to_string(kLargestSide) +
                   " pixels a side"};
  }
  picture.rgba.resize(static_cast<std::size_t>(picture.width) *
                      static_cast<std::size_t>(picture.height) * 4);
  rows.resize(static_cast<std::size_t>(picture.height));
  for (int y = 0; y < picture.height; ++y) {
    // These pointers go into `rgba`, which must not be resized until the image is read.
    rows[static_cast<std::size_t>(y)] =
        &picture.rgba[static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.width) * 4];
  }
  // Takes all rows at once, so interlaced files, which come in several passes, work too.
  png_read_image(png, rows.data());
  png_destroy_read_struct(&png, &info, nullptr);
  return picture;
}

Result<Picture> ReadPng(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    return Failure{path.string() + ": cannot be read"};
  }
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  return DecodePng(bytes, path.string());
}

}  // namespace engine
