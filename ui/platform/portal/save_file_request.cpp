#include "save_file_request.h"

#include <poll.h>
#include <systemd/sd-bus.h>
#include <time.h>

#include <cinttypes>
#include <cstdio>
#include <string>
#include <utility>

#include "file_uri.h"

namespace pitagoras::ui::portal {

namespace {

constexpr const char* kBus = "org.freedesktop.DBus";
constexpr const char* kBusPath = "/org/freedesktop/DBus";
constexpr const char* kPortal = "org.freedesktop.portal.Desktop";
constexpr const char* kPortalPath = "/org/freedesktop/portal/desktop";
constexpr const char* kRequest = "org.freedesktop.portal.Request";

struct BusCloser {
  void operator()(sd_bus* bus) const { sd_bus_flush_close_unref(bus); }
};
struct SlotUnref {
  void operator()(sd_bus_slot* slot) const { sd_bus_slot_unref(slot); }
};
struct MessageUnref {
  void operator()(sd_bus_message* message) const { sd_bus_message_unref(message); }
};
using Bus = std::unique_ptr<sd_bus, BusCloser>;
using Slot = std::unique_ptr<sd_bus_slot, SlotUnref>;
using Message = std::unique_ptr<sd_bus_message, MessageUnref>;

bool PortalOwned(sd_bus* bus) {
  sd_bus_message* raw = nullptr;
  if (sd_bus_call_method(bus, kBus, kBusPath, kBus, "NameHasOwner", nullptr, &raw, "s", kPortal) <
      0)
    return false;
  const Message reply(raw);
  int owned = 0;
  return sd_bus_message_read(raw, "b", &owned) > 0 && owned;
}

bool PortalActivatable(sd_bus* bus) {
  sd_bus_message* raw = nullptr;
  if (sd_bus_call_method(bus, kBus, kBusPath, kBus, "ListActivatableNames", nullptr, &raw, "") < 0)
    return false;
  const Message reply(raw);
  if (sd_bus_message_enter_container(raw, 'a', "s") <= 0) return false;
  const char* name = nullptr;
  while (sd_bus_message_read(raw, "s", &name) > 0)
    if (std::string_view(name) == kPortal) return true;
  return false;
}

// Where the portal puts the request object it makes for `token`: under the
// caller's unique name without its colon, dots made underscores.
std::string RequestPath(std::string_view unique_name, std::string_view token) {
  std::string path = "/org/freedesktop/portal/desktop/request/";
  for (const char c : unique_name.substr(unique_name.starts_with(':') ? 1 : 0))
    path += c == '.' ? '_' : c;
  return path + '/' + std::string(token);
}

// A token no earlier request of this connection used; each request has a
// connection of its own, so counting is enough.
std::string FreshToken() {
  static unsigned count = 0;
  return "pitagoras" + std::to_string(++count);
}

// The first of the URIs a response's results name, if they name one.
std::optional<std::string> FirstUri(sd_bus_message* response) {
  if (sd_bus_message_enter_container(response, 'a', "{sv}") <= 0) return std::nullopt;
  while (sd_bus_message_enter_container(response, 'e', "sv") > 0) {
    const char* key = nullptr;
    if (sd_bus_message_read(response, "s", &key) <= 0) return std::nullopt;
    if (std::string_view(key) == "uris") {
      const char* uri = nullptr;
      if (sd_bus_message_enter_container(response, 'v', "as") <= 0 ||
          sd_bus_message_enter_container(response, 'a', "s") <= 0 ||
          sd_bus_message_read(response, "s", &uri) <= 0)
        return std::nullopt;
      return uri;
    }
    if (sd_bus_message_skip(response, "v") < 0 || sd_bus_message_exit_container(response) < 0)
      return std::nullopt;
  }
  return std::nullopt;
}

// Appends the option `key` of a plain type (s) with its value.
bool AppendOption(sd_bus_message* call, const char* key, const std::string& value) {
  return sd_bus_message_append(call, "{sv}", key, "s", value.c_str()) >= 0;
}

// Appends the option `key` as a byte array ending in NUL, as the portal
// takes paths.
bool AppendBytesOption(sd_bus_message* call, const char* key, std::string_view bytes) {
  const std::string terminated(bytes);
  return sd_bus_message_open_container(call, 'e', "sv") >= 0 &&
         sd_bus_message_append(call, "s", key) >= 0 &&
         sd_bus_message_open_container(call, 'v', "ay") >= 0 &&
         sd_bus_message_append_array(call, 'y', terminated.c_str(), terminated.size() + 1) >= 0 &&
         sd_bus_message_close_container(call) >= 0 && sd_bus_message_close_container(call) >= 0;
}

}  // namespace

struct SaveFileRequest::Call {
  Bus bus;
  Slot response, owner_change, reply;
  std::string handle;  // the request object whose response is awaited
  std::optional<SaveFileAnswer> answer;

  void Answer(SaveFileAnswer::Kind kind, std::string path = {}) {
    if (!answer) answer = SaveFileAnswer{kind, std::move(path)};
  }

  bool FollowResponse(std::string path) {
    sd_bus_slot* slot = nullptr;
    if (sd_bus_match_signal_async(bus.get(), &slot, nullptr, path.c_str(), kRequest, "Response",
                                  OnResponse, nullptr, this) < 0)
      return false;
    response.reset(slot);
    handle = std::move(path);
    return true;
  }

  static int OnResponse(sd_bus_message* message, void* data, sd_bus_error*) {
    auto& call = *static_cast<Call*>(data);
    std::uint32_t code = 0;
    if (sd_bus_message_read(message, "u", &code) <= 0) {
      call.Answer(SaveFileAnswer::Kind::kFallBack);
    } else if (code != 0) {
      // 1 is Cancel; 2 "ended some other way" is how GTK's portal answers
      // Esc and the close box, and what GTK's own programs take for a
      // closed dialog. The portal's failures come as errors.
      call.Answer(SaveFileAnswer::Kind::kCancelled);
    } else {
      const std::optional<std::string> uri = FirstUri(message);
      const std::optional<std::string> path = uri ? FileUriPath(*uri) : std::nullopt;
      if (path)
        call.Answer(SaveFileAnswer::Kind::kChosen, *path);
      else
        call.Answer(SaveFileAnswer::Kind::kFallBack);
    }
    return 0;
  }

  // The handle the portal made. An old portal makes its own path, not the
  // one it was asked for; its response comes there.
  static int OnReply(sd_bus_message* message, void* data, sd_bus_error*) {
    auto& call = *static_cast<Call*>(data);
    const char* handle = nullptr;
    if (sd_bus_message_is_method_error(message, nullptr) ||
        sd_bus_message_read(message, "o", &handle) <= 0) {
      call.Answer(SaveFileAnswer::Kind::kFallBack);
    } else if (handle != call.handle) {
      if (!call.FollowResponse(handle)) call.Answer(SaveFileAnswer::Kind::kFallBack);
    }
    return 0;
  }

  // The portal leaving the bus takes its dialog with it.
  static int OnOwnerChange(sd_bus_message* message, void* data, sd_bus_error*) {
    const char *name = nullptr, *old_owner = nullptr, *new_owner = nullptr;
    if (sd_bus_message_read(message, "sss", &name, &old_owner, &new_owner) > 0 && *old_owner)
      static_cast<Call*>(data)->Answer(SaveFileAnswer::Kind::kFallBack);
    return 0;
  }
};

std::optional<SaveFileRequest> SaveFileRequest::Start(std::uint32_t parent_window,
                                                      std::string_view title,
                                                      std::string_view suggested_name,
                                                      std::string_view suggested_folder) {
  sd_bus* raw_bus = nullptr;
  if (sd_bus_open_user(&raw_bus) < 0) return std::nullopt;
  auto call = std::make_unique<Call>();
  call->bus.reset(raw_bus);
  sd_bus* bus = raw_bus;
  const char* unique_name = nullptr;
  // A portal that is not running is not started just to find out: the
  // call itself starts it.
  if (!(PortalOwned(bus) || PortalActivatable(bus)) ||
      sd_bus_get_unique_name(bus, &unique_name) < 0)
    return std::nullopt;

  const std::string token = FreshToken();
  sd_bus_slot* slot = nullptr;
  if (sd_bus_add_match(bus, &slot,
                       "type='signal',sender='org.freedesktop.DBus',path='/org/freedesktop/DBus',"
                       "interface='org.freedesktop.DBus',member='NameOwnerChanged',"
                       "arg0='org.freedesktop.portal.Desktop'",
                       Call::OnOwnerChange, call.get()) < 0)
    return std::nullopt;
  call->owner_change.reset(slot);
  // The response may come before the call's reply, so it is listened for
  // first: the bus daemon handles a connection's messages in order.
  if (!call->FollowResponse(RequestPath(unique_name, token))) return std::nullopt;

  sd_bus_message* raw_message = nullptr;
  if (sd_bus_message_new_method_call(bus, &raw_message, kPortal, kPortalPath,
                                     "org.freedesktop.portal.FileChooser", "SaveFile") < 0)
    return std::nullopt;
  const Message message(raw_message);
  char parent[32];
  std::snprintf(parent, sizeof parent, "x11:%" PRIx32, parent_window);
  if (sd_bus_message_append(raw_message, "ss", parent, std::string(title).c_str()) < 0 ||
      sd_bus_message_open_container(raw_message, 'a', "{sv}") < 0 ||
      !AppendOption(raw_message, "handle_token", token) ||
      !AppendOption(raw_message, "current_name", std::string(suggested_name)) ||
      (!suggested_folder.empty() &&
       !AppendBytesOption(raw_message, "current_folder", suggested_folder)) ||
      sd_bus_message_close_container(raw_message) < 0)
    return std::nullopt;
  if (sd_bus_call_async(bus, &slot, raw_message, Call::OnReply, call.get(), 0) < 0)
    return std::nullopt;
  call->reply.reset(slot);
  SaveFileRequest request(std::move(call));
  // What came in during the calls above waits in the connection's queue,
  // where no wait on the descriptor would see it.
  request.process();
  return request;
}

SaveFileRequest::SaveFileRequest(std::unique_ptr<Call> call) : call_(std::move(call)) {}
SaveFileRequest::SaveFileRequest(SaveFileRequest&&) noexcept = default;
SaveFileRequest& SaveFileRequest::operator=(SaveFileRequest&&) noexcept = default;
SaveFileRequest::~SaveFileRequest() = default;

int SaveFileRequest::fd() const { return sd_bus_get_fd(call_->bus.get()); }

short SaveFileRequest::events() const {
  const int events = sd_bus_get_events(call_->bus.get());
  return static_cast<short>(events < 0 ? POLLIN : events);
}

int SaveFileRequest::timeout_ms() const {
  std::uint64_t due = 0;
  if (sd_bus_get_timeout(call_->bus.get(), &due) < 0 || due == UINT64_MAX) return -1;
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  const std::uint64_t now_us = static_cast<std::uint64_t>(now.tv_sec) * 1000000u +
                               static_cast<std::uint64_t>(now.tv_nsec) / 1000u;
  return due <= now_us ? 0 : static_cast<int>((due - now_us + 999) / 1000);
}

void SaveFileRequest::process() {
  int status = 0;
  while ((status = sd_bus_process(call_->bus.get(), nullptr)) > 0) {
  }
  // A connection that broke brings no answer.
  if (status < 0) call_->Answer(SaveFileAnswer::Kind::kFallBack);
}

bool SaveFileRequest::done() const { return call_->answer.has_value(); }

const SaveFileAnswer& SaveFileRequest::answer() const { return *call_->answer; }

}  // namespace pitagoras::ui::portal
