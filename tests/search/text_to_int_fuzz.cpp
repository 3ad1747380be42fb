// Feeds arbitrary bytes to TextToInt and to the plain second reading of the
// rules; any difference aborts. Built for libFuzzer with PITAGORAS_FUZZ, and
// otherwise replayed over files by tests/fuzz_replay_main.cpp.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "search/text_to_int.h"
#include "tests/support/text_to_int_reference.h"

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
