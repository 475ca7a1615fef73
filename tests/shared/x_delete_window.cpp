// x_delete_window.cpp -- the close button's message, sent with the X library.
// Apart from x_session.cpp, whose names the X headers would clash with.
#include <X11/Xlib.h>

#include <cstdlib>
#include <string>

bool Send_Delete_Window(const std::string& display_name, const std::string& window_id) {
  Display* display = XOpenDisplay(display_name.c_str());
  if (display == nullptr) return false;
  const Window id = std::strtoul(window_id.c_str(), nullptr, 10);
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = id;
  event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  const bool sent = id != 0 && XSendEvent(display, id, False, NoEventMask, &event) != 0;
  XCloseDisplay(display);  // sends what is buffered
  return sent;
}
