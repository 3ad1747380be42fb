// Tells, for every window a client asks to be mapped, the window type
// (_NET_WM_WINDOW_TYPE) the client had given it before it asked:
//
//   map_recorder
//
// prints "ready" once it records, and then a line "0xID TYPE" for every
// MapWindow request, TYPE being the name of the type's first atom or "none".
// It reads the requests themselves, in the order the X server carries them
// out, as the RECORD extension reports them: a window manager reads the type
// when the map request reaches it, so a type set after the request may or
// may not be seen.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xproto.h>
#include <X11/extensions/record.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>

namespace {

struct Recorder {
  Display* control;
  Atom window_type;
  std::map<std::uint32_t, std::uint32_t> types;  // window -> type atom

  static std::uint32_t Card32(const unsigned char* at) {
    std::uint32_t value;
    std::memcpy(&value, at, sizeof value);
    return value;
  }

  void print(std::uint32_t window) {
    const auto type = types.find(window);
    char* name = type == types.end() ? nullptr : XGetAtomName(control, type->second);
    std::printf("0x%x %s\n", window, name ? name : "none");
    std::fflush(stdout);
    if (name) XFree(name);
  }

  void take(const unsigned char* request) {
    const std::uint32_t window = Card32(request + 4);
    switch (request[0]) {
      case X_CreateWindow:
      case X_DestroyWindow:
        types.erase(window);
        break;
      case X_MapWindow:
        print(window);
        break;
      case X_ChangeProperty:
        // Mode, window, property, type, format, length in units, the units.
        if (Card32(request + 8) == window_type && request[16] == 32 && Card32(request + 20) > 0 &&
            (request[1] == PropModeReplace || !types.count(window)))
          types[window] = Card32(request + 24);
        break;
      case X_DeleteProperty:
        if (Card32(request + 8) == window_type) types.erase(window);
        break;
      default:
        break;
    }
  }

  static void Intercept(XPointer self, XRecordInterceptData* data) {
    auto& recorder = *reinterpret_cast<Recorder*>(self);
    if (data->category == XRecordStartOfData) {
      std::printf("ready\n");
      std::fflush(stdout);
    } else if (data->category == XRecordFromClient && !data->client_swapped) {
      recorder.take(data->data);
    }
    XRecordFreeData(data);
  }
};

}  // namespace

int main() {
  // One connection asks for the recording, the other carries it.
  Display* control = XOpenDisplay(nullptr);
  Display* recording = XOpenDisplay(nullptr);
  int major = 0, minor = 0;
  if (!control || !recording || !XRecordQueryVersion(control, &major, &minor)) return 1;
  Recorder recorder{control, XInternAtom(control, "_NET_WM_WINDOW_TYPE", False), {}};

  XRecordRange* range = XRecordAllocRange();
  range->core_requests.first = X_CreateWindow;
  range->core_requests.last = X_DeleteProperty;
  XRecordClientSpec clients = XRecordAllClients;
  const XRecordContext context = XRecordCreateContext(control, 0, &clients, 1, &range, 1);
  XFree(range);
  XSync(control, False);
  if (!context || !XRecordEnableContext(recording, context, Recorder::Intercept,
                                        reinterpret_cast<XPointer>(&recorder)))
    return 1;
  return 0;
}
