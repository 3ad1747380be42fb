// The request against the tests' fake portal on a private bus, driven by
// poll() on its descriptor as any event loop would drive it.
#include "ui/platform/portal/save_file_request.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <stdlib.h>

#include <string>
#include <string_view>

#include "tests/support/private_bus.h"

namespace pitagoras::ui::portal {
namespace {

using Kind = SaveFileAnswer::Kind;

// Two-byte UTF-8 letters and a space, which must come back as plain bytes with no escapes left.
constexpr std::string_view kChosenPath = "/tmp/\xC5\xBC\xC3\xB3\xC5\x82w x.txt";

// Empty when no request could be started, so callers test it before use.
std::optional<SaveFileRequest> StartRequest() {
  return SaveFileRequest::Start(0x1a2b3c, "Zapisz jako", "wynik.txt", "/tmp");
}

// Returns only once done() holds. The descriptor, events and timeout are asked for anew each
// round, and process() runs whatever poll() returned, so a timeout is handled as well as input.
SaveFileAnswer Await(SaveFileRequest& request) {
  while (!request.done()) {
    pollfd ready{request.fd(), request.events(), 0};
    poll(&ready, 1, request.timeout_ms());
    request.process();
  }
  return request.answer();
}

// The variable belongs to the whole process, so it is removed again for the tests that follow;
// EXPECT rather than ASSERT lets that happen even on a failure.
TEST(SaveFileRequest, StartsNothingWithoutASessionBus) {
  setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/bus", 1);
  EXPECT_FALSE(StartRequest());
  unsetenv("DBUS_SESSION_BUS_ADDRESS");
}

// The bus answers here but no FakePortal is on it, so a connection alone must not count as a
// start.
TEST(SaveFileRequest, StartsNothingOnABusWithoutThePortal) {
  const PrivateBus bus;
  EXPECT_FALSE(StartRequest());
}

TEST(SaveFileRequest, AnswersAsThePortalResponds) {
  const struct {
    const char* portal;
    Kind kind;
    std::string_view path;
  } cases[] = {
      {"chosen", Kind::kChosen, kChosenPath},
      // The response before the call's reply, and on a path of the
      // portal's own: both still heard.
      {"early", Kind::kChosen, kChosenPath},
      {"legacy", Kind::kChosen, kChosenPath},
      {"cancelled", Kind::kCancelled, ""},
      {"closed", Kind::kCancelled, ""},
      {"remote", Kind::kFallBack, ""},
      {"malformed", Kind::kFallBack, ""},
      {"error", Kind::kFallBack, ""},
      {"leave", Kind::kFallBack, ""},
  };
  for (const auto& [answer, kind, path] : cases) {
    SCOPED_TRACE(answer);
    // Each case gets its own bus and portal. Destruction runs in reverse, so the request goes
    // first and the bus last.
    const PrivateBus bus;
    FakePortal portal(answer);
    std::optional<SaveFileRequest> request = StartRequest();
    ASSERT_TRUE(request);
    const SaveFileAnswer got = Await(*request);
    EXPECT_EQ(got.kind, kind);
    EXPECT_EQ(got.path, path);
  }
}

TEST(SaveFileRequest, TellsThePortalItsParentTitleAndSuggestions) {
  const PrivateBus bus;
  FakePortal portal("cancelled");
  // A folder's name need not be UTF-8.
  const std::string folder = "/tmp/\xFF katalog";
  // The window number must arrive as bare hex digits after "x11:", so 0x4a0001f becomes
  // "x11:4a0001f".
  std::optional<SaveFileRequest> request =
      SaveFileRequest::Start(0x4a0001f, "Zapisz jako", "\xC5\xBC\xC3\xB3\xC5\x82w.txt", folder);
  ASSERT_TRUE(request);
  Await(*request);
  const PortalCall call = portal.NextCall();
  EXPECT_EQ(call.at("parent_window"), PortalArgument("s", "x11:4a0001f"));
  EXPECT_EQ(call.at("title"), PortalArgument("s", "Zapisz jako"));
  EXPECT_EQ(call.at("current_name"), PortalArgument("s", "\xC5\xBC\xC3\xB3\xC5\x82w.txt"));
  // A D-Bus string must be UTF-8, which the byte FF rules out, so the folder travels as a byte
  // array ("ay") closed by one NUL.
  EXPECT_EQ(call.at("current_folder"), PortalArgument("ay", folder + '\0'));
  const auto& [signature, token] = call.at("handle_token");
  EXPECT_EQ(signature, "s");
  EXPECT_FALSE(token.empty());
  // The token becomes an element of the request's object path, where D-Bus allows only ASCII
  // letters, digits and underscores.
  EXPECT_EQ(token.find_first_not_of("abcdefghijklmnopqrstuvwxyz"
                                    "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_"),
            std::string::npos);
}

TEST(SaveFileRequest, StartsAPortalThatIsOnlyActivatable) {
  // No FakePortal is created here; the bus gets the answer instead, and the request itself must
  // bring the portal up.
  const PrivateBus bus("cancelled");
  std::optional<SaveFileRequest> request = StartRequest();
  ASSERT_TRUE(request);
  EXPECT_EQ(Await(*request).kind, Kind::kCancelled);
}

}  // namespace
}  // namespace pitagoras::ui::portal
