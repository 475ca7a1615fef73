// main.cpp -- Brightvein's entry point.
#include "brightvein/shell/shell.h"

int main() {
  Run_Program();
}
