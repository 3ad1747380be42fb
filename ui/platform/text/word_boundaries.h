// Where words start and end, by GTK's rule as its text view and entry apply
// it (Pango's boundaries), so that Ctrl with the arrows, a double click and
// a screen reader's words agree with what GTK programs do: a word is a run
// of letters and digits, and anything else parts words ("c=25" is "c" and
// "25", "l.rozwiazan" is "l" and "rozwiazan", "0ms" is one word).
// Characters beyond ASCII count as letters, so UTF-8 is taken byte by byte
// (GTK parts words at the few of them that are not, such as dashes).
// Words never cross a line break; a text's edges part words too.
#pragma once

#include <cstddef>
#include <functional>
#include <string_view>

namespace pitagoras::ui {

inline constexpr std::size_t kNoWordEdge = std::string_view::npos;

bool IsWordByte(char c);

enum class WordEdge { kStart, kEnd };

// Whether a word starts (or ends) between bytes i - 1 and i.
bool IsWordEdge(std::string_view text, std::size_t i, WordEdge edge);

// The first edge after `from`, and the last one before it; kNoWordEdge
// where there is none.
std::size_t NextWordEdge(std::string_view text, std::size_t from, WordEdge edge);
std::size_t PreviousWordEdge(std::string_view text, std::size_t from, WordEdge edge);

struct WordSpan {
  std::size_t from, to;
};

// What a double click on the character at i of a line selects: the word it
// is in, else the run between the words either side (from the line's start
// or to its end where there is none). At the line's end, the run from its
// last word.
WordSpan WordOrGapAt(std::string_view line, std::size_t i);

// Ctrl+Right and Ctrl+Left in a text of lines 0 to `last`, as GTK's text
// view steps: right to the end of the next word, where there is none to the
// line's end (from there to the next line's end); left to the start of the
// word before, else nowhere. Lines apart or not.
struct LinePlace {
  std::size_t line, offset;
};
using LineText = std::function<std::string_view(std::size_t line)>;
LinePlace WordStepRight(const LineText& lines, std::size_t last, LinePlace from);
LinePlace WordStepLeft(const LineText& lines, LinePlace from);

}  // namespace pitagoras::ui
