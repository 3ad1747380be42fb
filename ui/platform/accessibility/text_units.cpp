#include "text_units.h"

#include <algorithm>
#include <string_view>

#include "utf8_offsets.h"

namespace pitagoras::ui::accessibility {

namespace {

constexpr std::size_t kWordReach = std::size_t{64} << 10;

bool Blank(char c) { return c == ' ' || c == '\t' || c == '\n'; }

// Whether a word starts (or ends) between bytes i - 1 and i of a window of
// the text; the window's own edges are not boundaries.
bool WordStartsAt(std::string_view chars, std::size_t i) {
  return i > 0 && i < chars.size() && Blank(chars[i - 1]) && !Blank(chars[i]);
}
bool WordEndsAt(std::string_view chars, std::size_t i) {
  return i > 0 && i < chars.size() && !Blank(chars[i - 1]) && Blank(chars[i]);
}

// The word at offset within its line: from the boundary at or before it to
// the next one after it, or to the line's (or the reach's) edge.
Span WordAt(const TextAccessible& text, std::size_t offset, bool starts) {
  const Span line = text.line_at(offset);
  const Span window{std::max(line.start, offset > kWordReach ? offset - kWordReach : 0),
                    std::min(line.end, offset + kWordReach)};
  const GlibText text_there = text.text(window);
  const std::string_view chars = text_there.view();
  const std::size_t at = ByteOffset(chars, offset - window.start);
  const auto boundary = [&](std::size_t i) {
    return starts ? WordStartsAt(chars, i) : WordEndsAt(chars, i);
  };
  std::size_t start = at, end = at + 1;
  while (start > 0 && !boundary(start)) --start;
  while (end < chars.size() && !boundary(end)) ++end;
  end = std::min(end, chars.size());
  return {window.start + CharacterCount(chars.substr(0, start)),
          window.start + CharacterCount(chars.substr(0, end))};
}

// Units that end at line breaks: from the break before the line (or the
// start of the text) to the line's own; a unit that starts at a break holds
// it and runs to the next.
Span LineEndingAt(const TextAccessible& text, std::size_t offset) {
  const auto broken = [&](Span line) {
    return line.end > line.start && text.character_at(line.end - 1) == '\n';
  };
  const Span line = text.line_at(offset);
  const std::size_t own_break = broken(line) ? line.end - 1 : line.end;
  if (offset == own_break && own_break < line.end) {
    const Span next = text.line_at(line.end);
    return {own_break, broken(next) ? next.end - 1 : next.end};
  }
  return {line.start > 0 ? line.start - 1 : 0, own_break};
}

}  // namespace

Span UnitAt(const TextAccessible& text, std::size_t offset, AtkTextBoundary boundary) {
  const std::size_t size = text.size();
  offset = std::min(offset, size);
  switch (boundary) {
    case ATK_TEXT_BOUNDARY_CHAR:
      return {offset, std::min(offset + 1, size)};
    case ATK_TEXT_BOUNDARY_WORD_START:
    case ATK_TEXT_BOUNDARY_WORD_END:
      if (offset == size) return {size, size};
      return WordAt(text, offset, boundary == ATK_TEXT_BOUNDARY_WORD_START);
    case ATK_TEXT_BOUNDARY_LINE_END:
    case ATK_TEXT_BOUNDARY_SENTENCE_END:
      return LineEndingAt(text, offset);
    default:
      return text.line_at(offset);
  }
}

Span UnitBefore(const TextAccessible& text, std::size_t offset, AtkTextBoundary boundary) {
  const Span here = UnitAt(text, offset, boundary);
  return here.start == 0 ? Span{0, 0} : UnitAt(text, here.start - 1, boundary);
}

Span UnitAfter(const TextAccessible& text, std::size_t offset, AtkTextBoundary boundary) {
  const Span here = UnitAt(text, offset, boundary);
  const std::size_t size = text.size();
  return here.end >= size ? Span{size, size} : UnitAt(text, here.end, boundary);
}

AtkTextBoundary StartBoundary(AtkTextGranularity granularity) {
  switch (granularity) {
    case ATK_TEXT_GRANULARITY_CHAR:
      return ATK_TEXT_BOUNDARY_CHAR;
    case ATK_TEXT_GRANULARITY_WORD:
      return ATK_TEXT_BOUNDARY_WORD_START;
    case ATK_TEXT_GRANULARITY_SENTENCE:
      return ATK_TEXT_BOUNDARY_SENTENCE_START;
    default:
      return ATK_TEXT_BOUNDARY_LINE_START;
  }
}

}  // namespace pitagoras::ui::accessibility
