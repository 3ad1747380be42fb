/*
 * Compares ListingText, which reads a result list by byte offset, with the same text kept in one
 * plain string. Offsets are mapped to lines and back across piece borders, and ranges are read
 * that are reversed, run past the end or exceed what one answer carries.
 */
#include "store/listing_text.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/list_text.h"
#include "tests/support/span_text.h"

namespace pitagoras {
namespace {

using Span = ListingText::Span;

// Lines "line 0" ... in three pieces, as two threads' writers leave them.
struct ThreePieces {
  ThreePieces() {
    for (std::size_t piece = 0, k = 0; piece < 3; ++piece) {
      ResultList::Writer writer;
      for (std::size_t end = k + 40; k < end; ++k) {
        const std::string line = "line " + std::to_string(k);
        WriteLine(writer, line);
        starts.push_back(text.size());
        text += line + '\n';
      }
      writer.commit(list);
    }
  }
  ResultList list;
  std::string text;
  std::vector<std::size_t> starts;
};

TEST(ListingTextTest, EveryOffsetFindsItsLineAcrossPieces) {
  ThreePieces lines;
  // With fewer pieces the loop below would still pass but cross fewer borders.
  ASSERT_EQ(lines.list.piece_count(), 3u);
  const ListingText text(lines.list);
  ASSERT_EQ(text.size(), lines.text.size());
  for (std::size_t k = 0; k < lines.starts.size(); ++k) {
    // A line's span includes its newline, so it ends where the next line starts.
    const std::size_t end = k + 1 < lines.starts.size() ? lines.starts[k + 1] : lines.text.size();
    EXPECT_EQ(text.line_start(k), lines.starts[k]);
    for (std::size_t offset = lines.starts[k]; offset < end; ++offset) {
      ASSERT_EQ(text.line_at(offset), (Span{lines.starts[k], end})) << offset;
      ASSERT_EQ(text.line_of(offset), k) << offset;
      ASSERT_EQ(text.at(offset), lines.text[offset]);
    }
  }
  // The offset just past the last byte is valid too: it stands for an empty line numbered 120, one
  // after the last.
  EXPECT_EQ(text.line_at(text.size()), (Span{text.size(), text.size()}));
  EXPECT_EQ(text.line_of(text.size()), lines.list.size());
  EXPECT_EQ(text.line_start(lines.list.size()), text.size());
}

TEST(ListingTextTest, RangesAreClampedToTheText) {
  ThreePieces lines;
  const ListingText text(lines.list);
  const std::size_t size = lines.text.size();
  const struct {
    Span span;
    std::string expected;
  } cases[] = {
      {{0, size}, lines.text},
      {{3, 300}, lines.text.substr(3, 297)},
      {{size - 5, size + 100}, lines.text.substr(size - 5)},
      {{size + 1, size + 9}, ""},
      {{40, 20}, ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ReadSpan(text, c.span).view(), c.expected) << c.span.start << ".." << c.span.end;
}

TEST(ListingTextTest, ALongerRangeGivesAsMuchOfItsStartAsOneAnswerCarries) {
  ResultList list;
  // With its newline each line takes 1024 bytes, so offset 1024 is the start of the second line.
  // The 4096 bytes beyond kMaxRange leave more than a full answer after that offset, so the second
  // read is cut short as well.
  const std::string line(1023, 'x');
  while (list.byte_size() <= ListingText::kMaxRange + 4096) list.append(line);
  const ListingText text(list);
  const SpanText all = ReadSpan(text, {0, text.size()});
  ASSERT_EQ(all.view().size(), ListingText::kMaxRange);
  EXPECT_EQ(all.view().substr(0, 1024), line + '\n');
  EXPECT_EQ(ReadSpan(text, {1024, text.size()}).view().size(), ListingText::kMaxRange);
}

}  // namespace
}  // namespace pitagoras
