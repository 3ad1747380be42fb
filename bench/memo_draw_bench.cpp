// The memo's draw() for one screenful, at 23.5 million lines against 100:
// only the lines in view may cost anything.
#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/x.H>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "bench_rows.h"
#include "search/pitagoras.h"
#include "ui/platform/base/metrics.h"
#include "ui/platform/controls/memo.h"

namespace pitagoras::bench {
namespace {

enum Where { kTop, kMiddle, kEnd, kAfterResize };

// A shown result window's memo over a listing, kept for all rows of a size.
struct MemoOnScreen {
  explicit MemoOnScreen(std::uint32_t limit) {
    FindTriples(limit, lines);
    window = std::make_unique<Fl_Window>(335, 128, 262, 284, "memo draw");
    // The window is still the current group here, so the memo becomes its child and is deleted
    // with it.
    memo = new ui::Memo(0, 0, 262, 284, lines);
    memo->text_font(ui::kTextFont, ui::Metrics(96).font_size());
    window->resizable(memo);
    window->end();
    memo->reset_view();
    window->show();
    while (!window->shown() || !window->visible()) Fl::wait(0.01);
    Fl::flush();
  }

  // Declared before the window, so it is destroyed after the window and the memo inside it.
  ResultList lines;
  std::unique_ptr<Fl_Window> window;
  ui::Memo* memo;
};

MemoOnScreen& Screen(std::uint32_t limit) {
  static std::unique_ptr<MemoOnScreen> screen;
  static std::uint32_t made_for = ~0u;
  if (made_for != limit) {
    // The old screen goes first, so that two large listings are never held at once.
    screen.reset();
    screen = std::make_unique<MemoOnScreen>(limit);
    made_for = limit;
  }
  return *screen;
}

void BM_MemoDraw(benchmark::State& state) {
  if (!std::getenv("DISPLAY")) {
    state.SkipWithError("needs an X display");
    return;
  }
  // Limit 169 gives 100 lines: 99 triples and the summary.
  const auto limit = static_cast<std::uint32_t>(state.range(0));
  const auto where = static_cast<Where>(state.range(1));
  MemoOnScreen& screen = Screen(limit);
  ui::Memo& memo = *screen.memo;
  const auto rows = static_cast<std::int64_t>(memo.total_rows());
  // kAfterResize falls through to the middle, like kMiddle.
  memo.scroll_to(where == kTop ? 0 : where == kEnd ? rows : rows / 2);
  int width = 262;
  for (auto _ : state) {
    // The width swaps between 262 and 200, so every pass draws after a real change of size; the
    // resizing itself is not timed.
    if (where == kAfterResize) {
      state.PauseTiming();
      width = width == 262 ? 200 : 262;
      screen.window->size(width, 284);
      state.ResumeTiming();
    }
    // draw() is called directly, not from FLTK's own flush, so the window must be made the drawing
    // target first.
    screen.window->make_current();
    memo.draw();
    // Waits until the X server has handled the requests; without it only the queueing of them
    // would be timed.
    XSync(fl_display, False);
  }
  state.SetLabel(std::to_string(screen.lines.size()) + " lines");
}

}  // namespace

void RegisterMemoBenchmarks(bool smoke) {
  // The limit is the outer loop: the four places of one size run one after another and share the
  // screen built for it.
  for (std::int64_t limit :
       {std::int64_t{169}, smoke ? std::int64_t{1000} : std::int64_t{10'000'000}})
    for (Where where : {kTop, kMiddle, kEnd, kAfterResize})
      WithRepetitions(benchmark::RegisterBenchmark("MemoDraw", BM_MemoDraw)->Args({limit, where}),
                      smoke)
          ->Unit(benchmark::kMicrosecond);
}

}  // namespace pitagoras::bench
