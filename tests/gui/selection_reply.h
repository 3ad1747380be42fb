// The SelectionNotify event that answers a selection request, for the
// tests' own X clients; the property None refuses the request.
#pragma once

#include <X11/Xlib.h>

inline XEvent SelectionReply(const XSelectionRequestEvent& request, Atom property) {
  XEvent reply{};
  reply.xselection.type = SelectionNotify;
  reply.xselection.requestor = request.requestor;
  reply.xselection.selection = request.selection;
  reply.xselection.target = request.target;
  reply.xselection.property = property;
  reply.xselection.time = request.time;
  return reply;
}
