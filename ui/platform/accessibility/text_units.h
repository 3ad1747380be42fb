// The units of a text that ATK's boundaries name: characters, words,
// sentences (lines here) and lines, found within the line in question.
#pragma once

#include <atk/atk.h>

#include "text_accessible.h"

namespace pitagoras::ui::accessibility {

// The unit that holds offset (at most size()). Units of one boundary type
// cover the text without gaps, so the one before a unit ends at its start
// and the one after it starts at its end. Words are word_boundaries.h's,
// and their units run from one word's start (or end) to the next, across
// lines, as GTK's do, also at the text's end, where its entry and text view
// differ; one is taken at most 64 KiB either side of the offset.
Span UnitAt(const TextAccessible& text, std::size_t offset, AtkTextBoundary boundary);

Span UnitBefore(const TextAccessible& text, std::size_t offset, AtkTextBoundary boundary);
Span UnitAfter(const TextAccessible& text, std::size_t offset, AtkTextBoundary boundary);

// The boundary that a granularity's unit starts at.
AtkTextBoundary StartBoundary(AtkTextGranularity granularity);

}  // namespace pitagoras::ui::accessibility
