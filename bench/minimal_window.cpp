// The smallest FLTK program that maps a window: the yardstick for start-up
// time and idle memory.
#include <FL/Fl.H>
#include <FL/Fl_Window.H>

int main(int argc, char** argv) {
  Fl_Window window(187, 112, "minimal");
  window.show(argc, argv);
  return Fl::run();
}
