// Text made of pieces that stay where they are: each piece holds a share of
// the memory it lies in. Text handed on this way (to the clipboard, say)
// costs no copy, and keeps that memory alive after its first holder has let
// it go; the memory is given back when the last share goes.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace pitagoras {

class SharedText {
 public:
  // A text in memory of its own.
  static SharedText owning(std::string text);

  // Adds `size` bytes from `bytes` at the end; the bytes must not change
  // while any share of them lives.
  void append(std::shared_ptr<const char> bytes, std::size_t size);

  std::size_t size() const noexcept { return size_; }
  bool empty() const noexcept { return size_ == 0; }

  // The bytes from `offset` (< size()) up to the end of the piece they lie
  // in, at most n of them.
  std::string_view run(std::size_t offset, std::size_t n) const;

  // The whole text in one string.
  std::string str() const;

  // The same text in one piece of memory of its own: a small text kept for
  // long should not hold on to a large block it was taken from.
  SharedText copy() const;

 private:
  struct Piece {
    std::shared_ptr<const char> bytes;
    std::size_t size;
    std::size_t end;  // offset in the text just after the piece
  };
  std::vector<Piece> pieces_;
  std::size_t size_ = 0;
};

}  // namespace pitagoras
