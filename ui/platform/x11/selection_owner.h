// The program's side of the CLIPBOARD and PRIMARY selections of the X
// display, for text of any size: the program owns a selection and answers
// requests for it itself, sending large text in pieces by the INCR protocol
// (a single X request cannot carry more than 16 MiB). Text is handed over
// as shares of the memory it lies in, never copied.
#pragma once

#include <functional>

#include "store/shared_text.h"

namespace pitagoras::ui {

// Makes `text` the content of the CLIPBOARD selection; it is kept until
// another program takes the clipboard over. Transfers already under way
// finish with the text they started with.
void CopyToClipboard(SharedText text);

// Makes `source` (a text box with a selection) the owner of PRIMARY. The
// text is asked of `selected` only when another program wants it, so it is
// always the box's selection of that moment.
void OwnPrimary(const void* source, std::function<SharedText()> selected);

// Gives PRIMARY up, if `source` still owns it: its selection is gone.
void ReleasePrimary(const void* source);

// For the end of the program: if it owns CLIPBOARD and a clipboard manager
// runs (the owner of CLIPBOARD_MANAGER), asks the manager to keep the text
// and serves it until the manager answers, makes no progress for
// kSelectionTimeout seconds, or reads slower than kMinTransferRate.
void HandClipboardToManager();

}  // namespace pitagoras::ui
