// The CLIPBOARD selection of the X display, for text of any size: the
// program owns the selection and answers requests for it itself, sending
// large text in pieces by the INCR protocol (a single X request cannot carry
// more than 16 MiB).
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

namespace pitagoras::ui {

// Text taken for the clipboard, in memory of its own: a listing of
// hundreds of megabytes is copied into fresh huge pages in a fraction of a
// second.
class ClipboardText {
 public:
  explicit ClipboardText(std::size_t size);  // throws std::bad_alloc
  ClipboardText(const ClipboardText&) = delete;
  ClipboardText& operator=(const ClipboardText&) = delete;
  ~ClipboardText();

  char* data() { return data_; }
  std::string_view view() const { return {data_, size_}; }

 private:
  void* mapping_ = nullptr;
  std::size_t mapped_ = 0;
  char* data_ = nullptr;
  std::size_t size_ = 0;
};

// Makes `text` the content of the CLIPBOARD selection. Transfers already
// under way finish with the text they started with.
void CopyToClipboard(std::shared_ptr<const ClipboardText> text);

}  // namespace pitagoras::ui
