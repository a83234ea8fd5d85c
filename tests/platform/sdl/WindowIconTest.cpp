// The window as the desktop sees it under X11 (Xvfb in CI): its class is the one the .desktop
// file names, so the launcher and the window group together, and its icon is the drawing
// installed as the hicolor icons.
// GoogleTest and our headers first: Xlib's macros (None, Status, Bool) would break them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/AppIcon.h"
#include "platform/sdl/Window.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

TEST(WindowIcon, TheWindowCarriesTheLaunchersClassAndIcon) {
  platform::BackendOptions options;
  options.width = 200;
  options.height = 200;
  options.vsync = false;
  std::string error;
  const std::unique_ptr<platform::sdl::Window> window = platform::sdl::Window::Open(options, &error);
  if (!window) GTEST_SKIP() << "no window here: " << error;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  ASSERT_TRUE(SDL_GetWindowWMInfo(window->Handle(), &info)) << SDL_GetError();
  if (info.subsystem != SDL_SYSWM_X11) GTEST_SKIP() << "not an X11 window";
  Display* display = info.info.x11.display;
  const ::Window handle = info.info.x11.window;

  XClassHint hint{};
  ASSERT_NE(XGetClassHint(display, handle, &hint), 0);
  EXPECT_STREQ(hint.res_class, CURBSIDE_APP_ID);
  XFree(hint.res_name);
  XFree(hint.res_class);

  // _NET_WM_ICON: width, height, then ARGB pixels, each in a long.
  Atom type = 0;
  int format = 0;
  unsigned long count = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  ASSERT_EQ(XGetWindowProperty(display, handle, XInternAtom(display, "_NET_WM_ICON", False), 0,
                               1 << 20, False, XA_CARDINAL, &type, &format, &count, &after, &data),
            Success);
  ASSERT_NE(data, nullptr) << "the window has no icon";
  const std::vector<unsigned long> words(reinterpret_cast<unsigned long*>(data),
                                         reinterpret_cast<unsigned long*>(data) + count);
  XFree(data);
  const platform::FrameImage icon = platform::DrawAppIcon(64);
  ASSERT_EQ(words.size(), 2u + 64u * 64u);
  EXPECT_EQ(words[0], 64u);
  EXPECT_EQ(words[1], 64u);
  int differing = 0;
  int opaque = 0;
  for (size_t i = 0; i < 64u * 64u; ++i) {
    const uint8_t* p = &icon.pixels[4 * i];
    const unsigned long argb = (static_cast<unsigned long>(p[3]) << 24) |
                               (static_cast<unsigned long>(p[0]) << 16) |
                               (static_cast<unsigned long>(p[1]) << 8) | p[2];
    if ((words[2 + i] & 0xffffffffUL) != argb) ++differing;
    if (p[3] == 255) ++opaque;
  }
  EXPECT_EQ(differing, 0);
  EXPECT_GT(opaque, 64 * 64 / 2) << "the drawing fills most of its square";
}

}  // namespace
