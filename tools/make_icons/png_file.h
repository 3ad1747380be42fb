// Writing a canvas as an 8-bit RGBA PNG file.
#pragma once

#include <filesystem>

#include "draw/canvas.h"

namespace pitagoras::tools {

// Throws std::runtime_error when the file cannot be written.
void WritePng(const std::filesystem::path& path, const draw::Canvas& canvas);

}  // namespace pitagoras::tools
