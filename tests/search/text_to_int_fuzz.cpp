// Feeds arbitrary bytes to TextToInt and to the plain second reading of the
// rules; any difference aborts. Built for libFuzzer with PITAGORAS_FUZZ, and
// otherwise as a replay of the files given on the command line.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "text_to_int.h"
#include "text_to_int_reference.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::optional<std::int32_t> got;
  try {
    got = pitagoras::TextToInt(text);
  } catch (const pitagoras::ConversionError&) {
  }
  const std::optional<std::int32_t> expected = pitagoras::ReferenceTextToInt(text);
  if (got != expected) {
    std::fprintf(stderr, "TextToInt(\"%.*s\") = %s%ld, the reference says %s%ld\n",
                 static_cast<int>(size), text.data(), got ? "" : "failure ", got ? long{*got} : 0L,
                 expected ? "" : "failure ", expected ? long{*expected} : 0L);
    std::abort();
  }
  return 0;
}

#ifndef PITAGORAS_LIBFUZZER
int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    std::ifstream file(argv[i], std::ios::binary);
    if (!file) {
      std::fprintf(stderr, "cannot read %s\n", argv[i]);
      return 1;
    }
    const std::string bytes{std::istreambuf_iterator<char>(file), {}};
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
  }
  std::printf("%d inputs agree\n", argc - 1);
  return 0;
}
#endif
