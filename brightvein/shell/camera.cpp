// camera.cpp -- the camera that glides after the player, its speed scaled by
// the length of the frame so that it does not depend on the frame rate, and
// the display rate that drops in steps of 10 while frames are too slow for it.
#include "brightvein/shell/shell.h"

double h1_D, h2_D;
double cx_D, cy_D;
double dx_DA[15], dy_DA[15];
double xdif_DA[5], ydif_DA[5];
double xdif_D, ydif_D;
double aa1_D, aa2_D;
int16_t f_S;
int16_t extrafive_S;

// A distance is measured in one frame, becomes a step entry in the next and
// moves the camera in the one after: the step is a weighted sum of the
// distances 2 to 8 frames back.
void Follow_Camera() {
  aa1_D = 15;
  aa2_D = 5;
  for (f_S = 14; f_S >= 1; --f_S) {
    dx_DA[f_S] = dx_DA[f_S - 1];
    dy_DA[f_S] = dy_DA[f_S - 1];
  }
  cx_D = 32.0 * typ_x_S;
  cy_D = 32.0 * typ_y_S;
  // On target the last distance stays in the history.
  if (h1_D < cx_D) dx_DA[0] = cx_D - h1_D;
  if (cx_D < h1_D) dx_DA[0] = h1_D - cx_D;
  if (h2_D < cy_D) dy_DA[0] = cy_D - h2_D;
  if (cy_D < h2_D) dy_DA[0] = h2_D - cy_D;

  for (f_S = 4; f_S >= 1; --f_S) {
    xdif_DA[f_S] = xdif_DA[f_S - 1];
    ydif_DA[f_S] = ydif_DA[f_S - 1];
  }
  xdif_DA[0] = 0;
  ydif_DA[0] = 0;
  for (f_S = 4; f_S >= 1; --f_S) {
    xdif_DA[0] += dx_DA[f_S];
    ydif_DA[0] += dy_DA[f_S];
  }
  xdif_DA[0] = xdif_DA[0] / aa1_D / 100;
  ydif_DA[0] = ydif_DA[0] / aa1_D / 100;

  xdif_D = 0;
  ydif_D = 0;
  for (f_S = 4; f_S >= 1; --f_S) {
    xdif_D += xdif_DA[f_S];
    ydif_D += ydif_DA[f_S];
  }
  xdif_D = xdif_D / (70 / zeit2_D);
  ydif_D = ydif_D / (60 / zeit2_D);

  // A step that would pass the target from below is taken back at once;
  // from above nothing checks, and later frames bring the camera back.
  if (h1_D < cx_D) h1_D += xdif_D;
  if (cx_D < h1_D) h1_D -= xdif_D;
  if (h2_D < cy_D) h2_D += ydif_D;
  if (cy_D < h2_D) h2_D -= ydif_D;
}

// Every "now" is a reading of its own.
void Adapt_Frame_Rate() {
  timedd_D = 1 / (MyGetTime() - timedd_D);
  timexee_D = MyGetTime() - timeee_D;
  // At the full rate the window is renewed in every frame once settled.
  if (timexee_D > waiee_D && waitz_D == 60) timeff_D = MyGetTime();
  if (MyGetTime() - timeff_D < waiff_D && waitz_D > 5 && timexee_D > 5 && waitz_D - timedd_D > 5) {
    waitz_D -= 10;
    timeff_D = MyGetTime();
  }
  // Rate 0 is never raised: only a reset to 60 opens the display again.
  if (MyGetTime() - timeff_D > waiff_D && extrafive_S == 0 && waitz_D >= 25) {
    waitz_D += 10;
    extrafive_S = 1;
  }
}
