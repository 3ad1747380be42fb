#include "Unit1.h"
#include "Unit2.h"
#include "application.h"

int main() {
  pitagoras::ui::Application application;
  application.create_form(fmain);
  application.create_form(fwynik);
  application.run();
}
