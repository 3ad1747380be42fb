// make_icons DIR SIZE...: writes the application icon into DIR laid out as
// in an icon theme: SIZExSIZE/apps/pitagoras.png for each size, and
// scalable/apps/pitagoras.svg.
#include <charconv>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>

#include "draw/shapes.h"
#include "png_file.h"
#include "svg_file.h"
#include "ui/icon/icon.h"

namespace {

namespace fs = std::filesystem;
using namespace pitagoras;

constexpr int kSvgSize = 256;

int Size(std::string_view text) {
  int size = 0;
  // from_chars stops at the first character that is not part of the number, so "48x" parses as 48
  // and is refused only because end falls short. A number too big for int comes back as an error,
  // and "-5" fails the range check.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), size);
  if (error != std::errc{} || end != text.data() + text.size() || size < 1 || size > 4096)
    throw std::runtime_error("not an icon size: " + std::string(text));
  return size;
}

fs::path AppsDir(const fs::path& theme, const std::string& kind) {
  fs::path dir = theme / kind / "apps";
  // Creates missing parents too and accepts a directory that already exists, so a second run into
  // the same DIR works.
  fs::create_directories(dir);
  return dir;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: make_icons DIR SIZE...\n");
    return 2;
  }
  try {
    const fs::path theme = argv[1];
    // Each size is checked only when its turn comes, so "48 0" writes the 48x48 icon before
    // failing.
    for (int i = 2; i < argc; ++i) {
      const int size = Size(argv[i]);
      const std::string kind = std::to_string(size) + "x" + std::to_string(size);
      tools::WritePng(AppsDir(theme, kind) / "pitagoras.png", draw::Paint(IconShapes(), size));
    }
    const fs::path svg = AppsDir(theme, "scalable") / "pitagoras.svg";
    std::ofstream out(svg, std::ios::binary);
    out << tools::SvgDocument(IconShapes(), kSvgSize);
    // Buffered output may fail only when flushed. A failed open also leaves the stream in error,
    // so this one check covers both.
    if (!out.flush()) throw std::runtime_error(svg.string() + ": cannot write");
  } catch (const std::exception& e) {
    std::fprintf(stderr, "make_icons: %s\n", e.what());
    return 1;
  }
}
