// Asks the desktop's portal (org.freedesktop.portal.FileChooser) for a file
// to save to, so that the desktop's own dialog opens in another process. The
// request runs on whatever event loop the caller has: it hands out its bus
// connection's descriptor and the events to wait for, and moves on when
// told that they came.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace pitagoras::ui::portal {

struct SaveFileAnswer {
  enum class Kind {
    kChosen,
    kCancelled,  // also the dialog closed without Cancel (response 2)
    // The portal could not ask, or gave an answer that cannot be saved to
    // (such as a file on another machine): the program asks by itself.
    kFallBack,
  };
  Kind kind;
  std::string path;  // kChosen: the file's path, as the bytes it has
};

class SaveFileRequest {
 public:
  // Nothing when there is no session bus, or nothing on it owns the portal
  // or could be started as it. The dialog is modal to the X window
  // `parent_window` and offers `suggested_name` in `suggested_folder` (a
  // path, any bytes; empty for none).
  static std::optional<SaveFileRequest> Start(std::uint32_t parent_window, std::string_view title,
                                              std::string_view suggested_name,
                                              std::string_view suggested_folder);

  SaveFileRequest(SaveFileRequest&&) noexcept;
  SaveFileRequest& operator=(SaveFileRequest&&) noexcept;
  ~SaveFileRequest();

  // The bus connection's descriptor, and the events to wait for on it as
  // poll() names them.
  int fd() const;
  short events() const;
  // Milliseconds until process() is due even if the descriptor stays
  // quiet (a reply that does not come in time), or -1 for no such time.
  int timeout_ms() const;

  // Handles whatever the bus brought; call when the descriptor is ready or
  // the timeout has passed.
  void process();

  bool done() const;
  // Once done.
  const SaveFileAnswer& answer() const;

 private:
  struct Call;
  explicit SaveFileRequest(std::unique_ptr<Call> call);
  std::unique_ptr<Call> call_;
};

}  // namespace pitagoras::ui::portal
