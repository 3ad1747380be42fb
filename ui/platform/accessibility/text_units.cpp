#include "text_units.h"

#include <algorithm>
#include <string_view>

#include "ui/platform/text/word_boundaries.h"
#include "utf8_offsets.h"

namespace pitagoras::ui::accessibility {

namespace {

constexpr std::size_t kWordReach = std::size_t{64} << 10;

// The last word edge at or before offset and the first one after it,
// looked for line by line, as GTK's units run from edge to edge across
// lines. The text's start, and kWordReach away, stand for edges; after the
// last edge there is kNoWordEdge.
std::size_t EdgeAtOrBefore(const TextAccessible& text, std::size_t offset, WordEdge edge) {
  const std::size_t reach = offset > kWordReach ? offset - kWordReach : 0;
  std::size_t at = offset;
  for (Span line = text.line_at(offset);; line = text.line_at(line.start - 1)) {
    const Span window{std::max(line.start, reach), std::min(line.end, at + 1)};
    const GlibText text_there = text.text(window);
    const std::string_view chars = text_there.view();
    const std::size_t found =
        PreviousWordEdge(chars, ByteOffset(chars, at - window.start) + 1, edge);
    if (found != kNoWordEdge) return window.start + CharacterCount(chars.substr(0, found));
    if (window.start == reach) return reach;
    at = line.start;
  }
}

std::size_t EdgeAfter(const TextAccessible& text, std::size_t offset, WordEdge edge) {
  const std::size_t reach = std::min(text.size(), offset + kWordReach);
  for (Span line = text.line_at(offset);; line = text.line_at(line.end)) {
    const Span window{std::max(line.start, offset), std::min(line.end, reach)};
    const GlibText text_there = text.text(window);
    const std::string_view chars = text_there.view();
    const std::size_t found =
        window.start > offset && IsWordEdge(chars, 0, edge) ? 0 : NextWordEdge(chars, 0, edge);
    if (found != kNoWordEdge) return window.start + CharacterCount(chars.substr(0, found));
    if (window.end >= text.size()) return kNoWordEdge;
    if (window.end >= reach) return reach;
  }
}

// As GTK has them: at the text's end, the unit of the last edge held to
// the end. A word-end unit with no word ending after it runs to the end in
// GTK's entry, and is empty in its text view.
Span WordAt(const TextAccessible& text, std::size_t offset, WordEdge edge) {
  const std::size_t size = text.size();
  const std::size_t start = EdgeAtOrBefore(text, offset, edge);
  const std::size_t end = offset < size ? EdgeAfter(text, offset, edge) : size;
  if (end != kNoWordEdge) return {start, end};
  return {start, edge == WordEdge::kEnd && !text.single_line() ? start : size};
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
      return WordAt(text, offset,
                    boundary == ATK_TEXT_BOUNDARY_WORD_START ? WordEdge::kStart : WordEdge::kEnd);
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
