// The CLIPBOARD selection of the X display, for text of any size: the
// program owns the selection and answers requests for it itself, sending
// large text in pieces by the INCR protocol (a single X request cannot carry
// more than 16 MiB).
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

#include "mapped_memory.h"

namespace pitagoras::ui {

// Text taken for the clipboard, in memory of its own: a listing of
// hundreds of megabytes is copied into fresh huge pages in a fraction of a
// second.
class ClipboardText {
 public:
  // Throws std::bad_alloc.
  explicit ClipboardText(std::size_t size)
      : memory_(size > 0 ? MappedMemory(size) : MappedMemory()), size_(size) {}

  char* data() { return memory_.data(); }
  std::string_view view() const { return {memory_.data(), size_}; }

 private:
  MappedMemory memory_;
  std::size_t size_;
};

// Makes `text` the content of the CLIPBOARD selection. Transfers already
// under way finish with the text they started with.
void CopyToClipboard(std::shared_ptr<const ClipboardText> text);

}  // namespace pitagoras::ui
