#include "portal_save_file.h"

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/x.H>
#include <poll.h>

#include <cstdint>
#include <optional>

#include "ui/platform/base/program.h"

namespace pitagoras::ui {

namespace {

using portal::SaveFileAnswer;
using portal::SaveFileRequest;

Fl_Event_Dispatch passed_on = nullptr;  // the dispatch in place before the wait
int watched_fd = -1;

bool IsInput(int event) {
  switch (event) {
    case FL_PUSH:
    case FL_RELEASE:
    case FL_DRAG:
    case FL_MOVE:
    case FL_ENTER:
    case FL_LEAVE:
    case FL_MOUSEWHEEL:
    case FL_KEYDOWN:
    case FL_KEYUP:
    case FL_SHORTCUT:
    case FL_DND_ENTER:
    case FL_DND_DRAG:
    case FL_DND_LEAVE:
    case FL_DND_RELEASE:
    case FL_CLOSE:
      return true;
    default:
      return false;
  }
}

// The dialog is modal to the program's windows: what the user does to them
// meanwhile is dropped, and all the rest (painting above all) goes on.
int DropInput(int event, Fl_Window* window) {
  if (IsInput(event)) return 1;
  return passed_on ? passed_on(event, window) : Fl::handle_(event, window);
}

void Watch(SaveFileRequest& request);

void Process(SaveFileRequest& request) {
  request.process();
  if (!request.done()) Watch(request);
}

void Ready(FL_SOCKET, void* request) { Process(*static_cast<SaveFileRequest*>(request)); }
void Due(void* request) { Process(*static_cast<SaveFileRequest*>(request)); }

// Watches the bus for what the request waits for now, which changes as it
// writes and reads.
void Watch(SaveFileRequest& request) {
  if (watched_fd >= 0) Fl::remove_fd(watched_fd);
  watched_fd = request.fd();
  Fl::add_fd(watched_fd, FL_READ | (request.events() & POLLOUT ? FL_WRITE : 0), Ready, &request);
  Fl::remove_timeout(Due, &request);
  if (const int ms = request.timeout_ms(); ms >= 0) Fl::add_timeout(ms / 1000.0, Due, &request);
}

}  // namespace

SaveFileAnswer AskPortalForSaveFile(const Fl_Window& parent, std::string_view title,
                                    std::string_view suggested_name,
                                    std::string_view suggested_folder) {
  std::optional<SaveFileRequest> request = SaveFileRequest::Start(
      static_cast<std::uint32_t>(fl_xid(&parent)), title, suggested_name, suggested_folder);
  if (!request) return {SaveFileAnswer::Kind::kFallBack, {}};
  passed_on = Fl::event_dispatch();
  Fl::event_dispatch(DropInput);
  if (!request->done()) Watch(*request);
  while (!request->done()) WaitForEvents();
  if (watched_fd >= 0) Fl::remove_fd(watched_fd);
  watched_fd = -1;
  Fl::remove_timeout(Due, &*request);
  Fl::event_dispatch(passed_on);
  return request->answer();
}

}  // namespace pitagoras::ui
