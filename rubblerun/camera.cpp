// camera.cpp -- the camera that follows the player: each frame it moves a
// tenth of the average distance of the last three frames, in single precision.
// It is never reset, so it pans from one level's exit to the next start.
#include "rubblerun/rubblerun.h"

float h1, h2;
float dx[4], dy[4];
float xdif, ydif;

namespace {

// One axis: the history, the average and the step. Approaching from below, a
// step that would pass the target is taken back in the same frame; from above
// it may pass, and the next frame comes back from below.
void Follow_Axis(float& h, float (&d)[4], float& dif, double target) {
  d[2] = d[1];
  d[1] = d[0];
  if (target > h) d[0] = static_cast<float>(target - h);
  if (h > target) d[0] = static_cast<float>(h - target);
  dif = (d[0] + d[1] + d[2]) / 3.0f;
  if (target > h) h = static_cast<float>(h + static_cast<double>(dif) / 10);
  if (h > target) h = static_cast<float>(h - static_cast<double>(dif) / 10);
}

}  // namespace

void Follow_Camera() {
  Follow_Axis(h1, dx, xdif, 32.0 * typ_x_S);
  Follow_Axis(h2, dy, ydif, 32.0 * typ_y_S);
}
