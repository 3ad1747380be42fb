// Where Ctrl+Right and Ctrl+Left (with Shift or not) put the caret and the
// anchor, as GTK 3.24 does it: measured on its text view holding the result
// window's text (a search up to 25, its time and the empty last line) and
// on its entry holding texts of the box. Offsets count characters.
#pragma once

#include <FL/Enumerations.H>

#include <cstddef>
#include <string_view>

#include "store/result_list.h"
#include "ui/platform/controls/memo_layout.h"

namespace pitagoras::ui {

inline constexpr std::string_view kListing =
    "3\t4\t5\n6\t8\t10\n5\t12\t13\n9\t12\t15\n8\t15\t17\n12\t16\t20\n15\t20\t25\n7\t24\t25\n"
    "c=25\tl.rozwiazan=8\nczas=0ms\n";

// The list whose lines kListing shows.
inline void FillWithListing(ResultList& list) {
  list.clear();
  for (std::size_t from = 0; from < kListing.size();) {
    const std::size_t end = kListing.find('\n', from);
    list.append(kListing.substr(from, end - from));
    from = end + 1;
  }
}

// A place in kListing as the memo gives it, and back.
inline MemoPosition PlaceInListing(std::size_t offset) {
  MemoPosition at;
  for (std::size_t i = 0; i < offset; ++i) {
    if (kListing[i] == '\n')
      at = {at.line + 1, 0};
    else
      ++at.offset;
  }
  return at;
}

inline std::size_t OffsetInListing(MemoPosition at) {
  std::size_t offset = 0;
  for (std::size_t line = 0; line < at.line; ++line) offset = kListing.find('\n', offset) + 1;
  return offset + at.offset;
}

struct WordStep {
  std::string_view text;  // kListing, in the memo; else in the box
  std::size_t anchor, caret;
  int key;
  bool shift;
  std::size_t to_caret, to_anchor;
};

inline constexpr WordStep kWordSteps[] = {
    // The result window's text in GTK's text view.
    {kListing, 0, 0, FL_Right, false, 1, 1},
    {kListing, 0, 0, FL_Left, false, 0, 0},
    {kListing, 1, 1, FL_Right, false, 3, 3},
    {kListing, 1, 1, FL_Left, false, 0, 0},
    {kListing, 1, 1, FL_Right, true, 3, 1},
    {kListing, 1, 1, FL_Left, true, 0, 1},
    {kListing, 5, 5, FL_Right, false, 7, 7},
    {kListing, 5, 5, FL_Left, false, 4, 4},
    {kListing, 5, 5, FL_Right, true, 7, 5},
    {kListing, 5, 5, FL_Left, true, 4, 5},
    {kListing, 6, 6, FL_Right, false, 7, 7},
    {kListing, 6, 6, FL_Left, false, 4, 4},
    {kListing, 6, 6, FL_Right, true, 7, 6},
    {kListing, 6, 6, FL_Left, true, 4, 6},
    {kListing, 63, 63, FL_Right, false, 64, 64},
    {kListing, 63, 63, FL_Left, false, 60, 60},
    {kListing, 64, 64, FL_Right, false, 67, 67},
    {kListing, 64, 64, FL_Left, false, 63, 63},
    {kListing, 67, 67, FL_Right, false, 69, 69},
    {kListing, 67, 67, FL_Left, false, 65, 65},
    {kListing, 69, 69, FL_Right, false, 79, 79},
    {kListing, 69, 69, FL_Left, false, 68, 68},
    {kListing, 70, 70, FL_Right, false, 79, 79},
    {kListing, 70, 70, FL_Left, false, 68, 68},
    {kListing, 70, 70, FL_Right, true, 79, 70},
    {kListing, 70, 70, FL_Left, true, 68, 70},
    {kListing, 81, 81, FL_Right, false, 86, 86},
    {kListing, 81, 81, FL_Left, false, 80, 80},
    {kListing, 81, 81, FL_Right, true, 86, 81},
    {kListing, 81, 81, FL_Left, true, 80, 81},
    {kListing, 82, 82, FL_Right, false, 86, 86},
    {kListing, 82, 82, FL_Left, false, 80, 80},
    {kListing, 86, 86, FL_Right, false, 90, 90},
    {kListing, 86, 86, FL_Left, false, 82, 82},
    {kListing, 90, 90, FL_Right, false, 91, 91},
    {kListing, 90, 90, FL_Left, false, 87, 87},
    {kListing, 90, 90, FL_Right, true, 91, 90},
    {kListing, 90, 90, FL_Left, true, 87, 90},
    {kListing, 91, 91, FL_Right, false, 91, 91},
    {kListing, 91, 91, FL_Left, false, 87, 87},
    {kListing, 91, 91, FL_Right, true, 91, 91},
    {kListing, 91, 91, FL_Left, true, 87, 91},
    // With a selection and no Shift: on from its end in the way it goes.
    {kListing, 0, 2, FL_Right, false, 3, 3},
    {kListing, 2, 0, FL_Left, false, 0, 0},
    {kListing, 3, 7, FL_Right, false, 9, 9},
    {kListing, 3, 7, FL_Left, false, 2, 2},
    // Texts of the box in GTK's entry.
    {"c=25\tl.rozwiazan=8", 0, 0, FL_Right, false, 1, 1},
    {"c=25\tl.rozwiazan=8", 0, 0, FL_Left, false, 0, 0},
    {"c=25\tl.rozwiazan=8", 0, 0, FL_Right, true, 1, 0},
    {"c=25\tl.rozwiazan=8", 0, 0, FL_Left, true, 0, 0},
    {"c=25\tl.rozwiazan=8", 1, 1, FL_Right, false, 4, 4},
    {"c=25\tl.rozwiazan=8", 1, 1, FL_Left, false, 0, 0},
    {"c=25\tl.rozwiazan=8", 1, 1, FL_Right, true, 4, 1},
    {"c=25\tl.rozwiazan=8", 1, 1, FL_Left, true, 0, 1},
    {"c=25\tl.rozwiazan=8", 4, 4, FL_Right, false, 6, 6},
    {"c=25\tl.rozwiazan=8", 4, 4, FL_Left, false, 2, 2},
    {"c=25\tl.rozwiazan=8", 4, 4, FL_Right, true, 6, 4},
    {"c=25\tl.rozwiazan=8", 4, 4, FL_Left, true, 2, 4},
    {"c=25\tl.rozwiazan=8", 6, 6, FL_Right, false, 16, 16},
    {"c=25\tl.rozwiazan=8", 6, 6, FL_Left, false, 5, 5},
    {"c=25\tl.rozwiazan=8", 6, 6, FL_Right, true, 16, 6},
    {"c=25\tl.rozwiazan=8", 6, 6, FL_Left, true, 5, 6},
    {"c=25\tl.rozwiazan=8", 18, 18, FL_Right, false, 18, 18},
    {"c=25\tl.rozwiazan=8", 18, 18, FL_Left, false, 17, 17},
    {"c=25\tl.rozwiazan=8", 18, 18, FL_Right, true, 18, 18},
    {"c=25\tl.rozwiazan=8", 18, 18, FL_Left, true, 17, 18},
    {"  -25 ", 0, 0, FL_Right, false, 5, 5},
    {"  -25 ", 0, 0, FL_Left, false, 0, 0},
    {"  -25 ", 1, 1, FL_Right, false, 5, 5},
    {"  -25 ", 1, 1, FL_Left, false, 0, 0},
    {"  -25 ", 6, 6, FL_Right, false, 6, 6},
    {"  -25 ", 6, 6, FL_Left, false, 3, 3},
    {"1\xC3\xA9 \xC5\x82"
     "5",
     2, 2, FL_Right, false, 5, 5},
    {"1\xC3\xA9 \xC5\x82"
     "5",
     2, 2, FL_Left, false, 0, 0},
    {"1\xC3\xA9 \xC5\x82"
     "5",
     3, 3, FL_Right, false, 5, 5},
    {"1\xC3\xA9 \xC5\x82"
     "5",
     3, 3, FL_Left, false, 0, 0},
    // With a selection and no Shift: to its end in the way it goes.
    {"c=25\tl.rozwiazan=8", 0, 2, FL_Right, false, 2, 2},
    {"c=25\tl.rozwiazan=8", 2, 0, FL_Left, false, 0, 0},
    {"c=25\tl.rozwiazan=8", 1, 3, FL_Right, false, 3, 3},
    {"c=25\tl.rozwiazan=8", 1, 3, FL_Left, false, 1, 1},
};

}  // namespace pitagoras::ui
