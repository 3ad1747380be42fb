/*
 * Encodes a canvas through libpng into a file it creates or overwrites. WritePng opens the file,
 * lays out the row pointers and frees libpng's structs, while Write holds the calls that can jump
 * out on an error and turns such a jump into false. The failures found here leave as a
 * std::runtime_error whose text begins with the path.
 */
#include "png_file.h"

#include <png.h>

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <vector>

namespace pitagoras::tools {

namespace {

// libpng reports errors by longjmp back here: this frame holds nothing that
// needs destroying.
bool Write(png_structp png, png_infop info, std::FILE* file, png_bytepp rows, int width,
           int height) {
  if (setjmp(png_jmpbuf(png)) != 0) return false;
  png_init_io(png, file);
  png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_rows(png, info, rows);
  png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
  return true;
}

}  // namespace

void WritePng(const std::filesystem::path& path, const draw::Canvas& canvas) {
  const auto fail = [&](const char* what) {
    throw std::runtime_error(path.string() + ": " + what);
  };
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "wb"),
                                                             std::fclose);
  if (!file) fail("cannot create");

  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    // png_destroy_write_struct accepts a pointer to null, so this serves whether the write struct
    // or just the info struct could not be made.
    png_destroy_write_struct(&png, nullptr);
    fail("out of memory");
  }
  std::vector<png_bytep> rows(canvas.height());
  const auto* pixels = canvas.rgba().data();
  // A pixel takes 4 bytes, so in a canvas 16 wide row 2 starts at byte 4 * 2 * 16 = 128.
  for (int y = 0; y < canvas.height(); ++y)
    rows[y] = const_cast<png_bytep>(pixels + 4u * y * canvas.width());
  const bool written = Write(png, info, file.get(), rows.data(), canvas.width(), canvas.height());
  png_destroy_write_struct(&png, &info);
  if (!written) fail("cannot write");
  // Bytes may still wait in stdio's buffer: flushing here brings a full disk to light, as the
  // deleter drops the result of fclose.
  if (std::fflush(file.get()) != 0) fail("cannot write");
}

}  // namespace pitagoras::tools
