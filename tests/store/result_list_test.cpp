/*
 * Checks that a list of text lines, filled directly or through writers, gives back the same bytes
 * by line, by piece and by offset. Several tests build the expected text alongside, with an LF
 * after each line, and compare it with the pieces joined by ListText. Lines given to a writer
 * reach the list only at commit, so the order of the commits sets the order of the lines. The
 * later tests follow the memory: a recycled list's bytes can be written over, unless a shared
 * piece still holds them.
 */
#include "store/result_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "store/line_cursor.h"
#include "tests/support/list_text.h"

namespace pitagoras {
namespace {

std::string Numbered(std::size_t k) { return "line " + std::to_string(k); }

// The range is half-open, so calls for 1 to 200 and then 200 to 333 neither skip a number nor
// repeat one.
void WriteNumbered(ResultList::Writer& writer, std::size_t from, std::size_t to) {
  for (std::size_t k = from; k < to; ++k) WriteLine(writer, Numbered(k));
}

TEST(ResultListTest, AppendedLinesReadBackWithTheirCountAndSize) {
  ResultList list;
  EXPECT_TRUE(list.empty());
  std::string expected;
  for (std::size_t k = 0; k < 1000; ++k) {
    list.append(Numbered(k));
    expected += Numbered(k) + '\n';
  }
  // An empty line still counts: it adds one byte, its LF, and makes the size 1001.
  list.append("");
  expected += '\n';
  ASSERT_EQ(list.size(), 1001u);
  for (std::size_t k = 0; k < 1000; ++k) EXPECT_EQ(list.line(k), Numbered(k));
  EXPECT_EQ(list.line(1000), "");
  EXPECT_EQ(list.byte_size(), expected.size());
  EXPECT_EQ(ListText(list), expected);
}

TEST(ResultListTest, ClearRemovesEveryLine) {
  ResultList list;
  list.append("a");
  list.append("b");
  list.clear();
  EXPECT_EQ(list.size(), 0u);
  EXPECT_EQ(list.byte_size(), 0u);
  EXPECT_EQ(list.piece_count(), 0u);
  list.append("c");
  EXPECT_EQ(ListText(list), "c\n");
}

// Lines 0 ... 500 in four chunks or more, written as two threads' writers
// and the list itself leave them.
void WriteInChunks(ResultList& list) {
  list.append(Numbered(0));
  ResultList::Writer first, second;
  WriteNumbered(first, 1, 200);
  // Asking for more room than a chunk has left starts a new chunk.
  first.reserve(std::size_t{100} << 20);
  WriteNumbered(first, 200, 333);
  WriteNumbered(second, 333, 500);
  // The commits must follow the numbering, 1 to 332 and then 333 to 499; swapped, line k would no
  // longer read as Numbered(k).
  first.commit(list);
  second.commit(list);
  list.append(Numbered(500));
}

TEST(ResultListTest, WritersCommitInOrderAcrossChunks) {
  ResultList list;
  WriteInChunks(list);

  ASSERT_EQ(list.size(), 501u);
  EXPECT_GE(list.piece_count(), 4u);
  std::string expected;
  for (std::size_t k = 0; k <= 500; ++k) {
    EXPECT_EQ(list.line(k), Numbered(k));
    expected += Numbered(k) + '\n';
  }
  EXPECT_EQ(ListText(list), expected);
  EXPECT_EQ(list.byte_size(), expected.size());
}

TEST(ResultListTest, EveryOffsetHasOnePlaceAndOneLineAcrossChunks) {
  ResultList list;
  WriteInChunks(list);
  const std::string text = ListText(list);
  std::vector<std::size_t> starts;
  for (std::size_t at = 0; at < text.size(); at = text.find('\n', at) + 1) starts.push_back(at);
  starts.push_back(text.size());

  for (std::size_t k = 0; k < starts.size(); ++k)
    ASSERT_EQ(list.offset(list.line_start(k)), starts[k]) << "line " << k;
  for (std::size_t offset = 0, line = 0; offset <= text.size(); ++offset) {
    if (offset == starts[line + 1]) ++line;
    const ResultList::Place at = list.place(offset);
    ASSERT_EQ(list.offset(at), offset);
    ASSERT_EQ(list.line_at(offset), line) << "offset " << offset;
    if (offset < text.size()) {
      ASSERT_EQ(list.piece(at.piece)[at.offset], text[offset]);
    }
  }
  const std::size_t last = list.piece_count() - 1;
  // Offsets and lines past the end are clamped to the end, which lies in the last piece, not in a
  // new one.
  EXPECT_EQ(list.place(text.size() + 7), (ResultList::Place{last, list.piece(last).size()}));
  EXPECT_EQ(list.line_at(text.size() + 7), list.size());
  EXPECT_EQ(list.line_start(list.size() + 7), list.place(text.size()));
}

TEST(ResultListTest, AnEmptyListHasOnlyItsEnd) {
  const ResultList list;
  EXPECT_EQ(list.place(5), ResultList::Place{});
  EXPECT_EQ(list.offset(list.line_start(0)), 0u);
  EXPECT_EQ(list.line_at(0), 0u);
}

TEST(ResultListTest, ALineCursorReadsOnFromAnyLineAcrossChunks) {
  ResultList list;
  WriteInChunks(list);
  for (const std::size_t from : {0, 63, 64, 199, 200, 332, 333, 500}) {
    std::size_t k = from;
    for (LineCursor at(list, from); at.index() < list.size(); at.next(), ++k)
      ASSERT_EQ(at.line(), Numbered(k)) << "from line " << from;
    // Without this a cursor that stopped early, or read nothing, would pass the loop above.
    EXPECT_EQ(k, list.size());
  }
}

TEST(ResultListTest, WritersOfARecycledListWriteOverItsMemory) {
  ResultList list;
  ResultList::Writer first;
  WriteNumbered(first, 0, 1000);
  first.commit(list);
  const char* const kept = list.piece(0).data();
  list.recycle();
  EXPECT_TRUE(list.empty());
  EXPECT_EQ(list.byte_size(), 0u);
  EXPECT_EQ(list.piece_count(), 0u);
  // The writer is made from the list after recycle, which lets it take over the old memory; the
  // address check below depends on that order.
  ResultList::Writer again(list);
  WriteNumbered(again, 0, 10);
  again.commit(list);
  list.append(Numbered(10));
  EXPECT_EQ(list.piece(0).data(), kept);
  std::string expected;
  for (std::size_t k = 0; k <= 10; ++k) expected += Numbered(k) + '\n';
  EXPECT_EQ(ListText(list), expected);
  EXPECT_EQ(list.line(10), Numbered(10));
}

TEST(ResultListTest, AWriterDroppedWithoutCommitAddsNothing) {
  ResultList list;
  list.append("kept");
  {
    ResultList::Writer writer;
    WriteNumbered(writer, 0, 10);
  }
  EXPECT_EQ(ListText(list), "kept\n");
}

TEST(ResultListTest, SharedPiecesOutliveTheListAndLaterLines) {
  ResultList list;
  list.append("first");
  std::shared_ptr<const char> shared = list.shared_piece(0);
  // The size is taken while the piece holds just "first" and its LF, 6 bytes, because the shared
  // pointer carries no length.
  const std::size_t size = list.piece(0).size();
  list.append("second");
  list.clear();
  list.append("other");
  EXPECT_EQ(std::string_view(shared.get(), size), "first\n");
}

TEST(ResultListTest, WritersOfARecycledListLeaveSharedPiecesAlone) {
  ResultList list;
  ResultList::Writer first;
  WriteNumbered(first, 0, 10);
  first.commit(list);
  std::shared_ptr<const char> shared = list.shared_piece(0);
  const std::string text = ListText(list);
  list.recycle();
  ResultList::Writer again(list);
  // Numbers from 100 differ from the old 0 to 9, so writing over the shared bytes would show.
  WriteNumbered(again, 100, 120);
  again.commit(list);
  EXPECT_NE(list.piece(0).data(), shared.get());
  EXPECT_EQ(std::string_view(shared.get(), text.size()), text);
  EXPECT_EQ(list.line(0), Numbered(100));
}

}  // namespace
}  // namespace pitagoras
