/*
 * Runs GLib's default context in rounds that never block, then hands its descriptors and next
 * deadline to FLTK, whose callbacks start the rounds again. The poll list is shared: a round fills
 * it, and Watch reads it once nothing is left to dispatch. DriveMainContext comes first, as it
 * takes the context and sets the hook called after each dispatch.
 */
#include "main_context.h"

#include <FL/Fl.H>
#include <glib.h>

#include <vector>

namespace pitagoras::ui::accessibility {

namespace {

void (*after_dispatch_)() = nullptr;
std::vector<GPollFD> polled;  // as GLib asked last
std::vector<int> watched;     // the descriptors FLTK watches for it

void Ready(FL_SOCKET, void*) { RunMainContext(); }
void Deadline(void*) { RunMainContext(); }

int FltkEvents(gushort events) {
  int when = 0;
  if (events & (G_IO_IN | G_IO_HUP | G_IO_ERR)) when |= FL_READ;
  if (events & G_IO_OUT) when |= FL_WRITE;
  if (events & G_IO_PRI) when |= FL_EXCEPT;
  return when;
}

void Watch(int count, gint timeout) {
  // The old watches go first, since GLib may ask for other descriptors, or other events on them,
  // after each run.
  for (int fd : watched) Fl::remove_fd(fd);
  watched.clear();
  for (int i = 0; i < count; ++i) {
    Fl::add_fd(polled[static_cast<std::size_t>(i)].fd,
               FltkEvents(polled[static_cast<std::size_t>(i)].events), Ready);
    watched.push_back(polled[static_cast<std::size_t>(i)].fd);
  }
  Fl::remove_timeout(Deadline);
  // GLib counts in milliseconds, FLTK in seconds: 250 becomes 0.25. A negative timeout means no
  // deadline.
  if (timeout >= 0) Fl::add_timeout(timeout / 1000.0, Deadline);
}

}  // namespace

void DriveMainContext(void (*after_dispatch)()) {
  after_dispatch_ = after_dispatch;
  g_main_context_acquire(g_main_context_default());
  RunMainContext();
}

void RunMainContext() {
  // A dispatch may send messages, which must not start another round.
  static bool running = false;
  // A nested call can return at once, because the outer loop prepares and checks again after every
  // dispatch.
  if (running) return;
  running = true;
  GMainContext* context = g_main_context_default();
  gint priority = 0, timeout = -1, count = 0;
  for (;;) {
    g_main_context_prepare(context, &priority);
    // The query returns how many entries it needs; when they don't fit, the list grows and the
    // query is repeated.
    while ((count = g_main_context_query(context, priority, &timeout, polled.data(),
                                         static_cast<gint>(polled.size()))) >
           static_cast<gint>(polled.size()))
      polled.resize(static_cast<std::size_t>(count));
    g_poll(polled.data(), static_cast<guint>(count), 0);
    if (!g_main_context_check(context, priority, polled.data(), count)) break;
    g_main_context_dispatch(context);
    if (after_dispatch_) after_dispatch_();
  }
  Watch(count, timeout);
  running = false;
}

bool MainContextWatches() { return !watched.empty(); }

}  // namespace pitagoras::ui::accessibility
