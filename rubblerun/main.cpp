// main.cpp -- Rubblerun's entry point.
#include "rubblerun/rubblerun.h"

int main() {
  Run_Program();
}
