// board.cpp -- the world state everything in Rubblerun shares: the board
// layers, the counters and positions, the rule clocks with their tick pass and
// the game clock.
#include "rubblerun/rubblerun.h"

Layer a_SA, b_SA, c_SA, d_SA, m_SA, n_SA;

int16_t level_S;
int16_t lives_S;
int16_t Meise_S;
int16_t Daimonds_S;
int16_t typ_x_S, typ_y_S;
int16_t xstart_S, ystart_S;
int16_t x_S, y_S;
int16_t z_S;
int16_t amoebas_S;
int16_t catd_S;
int16_t lmd_S;
int16_t raz_S, laz_S;
SysText a_str;
int16_t keythresh_S;
int16_t unr_S;
float urz;
int16_t i_S, ii_S;
int16_t q1_S, q2_S;

float waita;
double timera, timerxa;
float waitb;
double timerb, timerxb;
float waitc;
double timerc, timerxc;
float waitd;
double timerd, timerxd;
float waite;
double timere, timerxe;
float waitf;
double timerf, timerxf;
float waitg;
double timerg, timerxg;
float waith;
double timerh, timerxh;
float waiti;
double timeri, timerxi;
float waitj;
double timerj, timerxj;
float waitk;
double timerk, timerxk;
float waitl;
double timerl, timerxl;
float waitm;
double timerm, timerxm;
float waitn;
double timern, timerxn;
float waito;
double timero, timerxo;
float waitp;
double timerp, timerxp;
float waitr;
double timerr, timerxr;

double MyGetTime() {
  // The counter as its two 32-bit words, high times 2^32 plus low.
  const uint64_t us = SysMicroseconds();
  const double high = static_cast<double>(static_cast<uint32_t>(us >> 32));
  const double low = static_cast<double>(static_cast<uint32_t>(us));
  return (high * 4294967296.0 + low) * 0.000001;
}

namespace {

struct RuleTick {
  const float* wait;
  double* stamp;
  double* elapsed;
};

// The kinds the tick pass restamps, in the order it takes them.
constexpr RuleTick kStampedTicks[] = {
    // wait  stamp    elapsed     kind
    {&waita, &timera, &timerxa},  // a
    {&waitb, &timerb, &timerxb},  // b
    {&waitc, &timerc, &timerxc},  // c
    {&waitd, &timerd, &timerxd},  // d
    {&waite, &timere, &timerxe},  // e
    {&waitf, &timerf, &timerxf},  // f
    {&waitg, &timerg, &timerxg},  // g
    {&waith, &timerh, &timerxh},  // h
    {&waiti, &timeri, &timerxi},  // i
    {&waitj, &timerj, &timerxj},  // j
    {&waitk, &timerk, &timerxk},  // k
    {&waitl, &timerl, &timerxl},  // l
    {&waitm, &timerm, &timerxm},  // m
    {&waito, &timero, &timerxo},  // o
    {&waitp, &timerp, &timerxp},  // p
};

}  // namespace

// The stamp is a fresh reading taken once the period is exceeded, so a kind
// steps a little later than its rate and drifts; the rules, scanned before
// this pass, see it due in the following frame only.
void Update_Ticks() {
  for (const RuleTick& tick : kStampedTicks) {
    *tick.elapsed = MyGetTime() - *tick.stamp;
    if (*tick.elapsed > 1.0 / static_cast<double>(*tick.wait)) *tick.stamp = MyGetTime();
  }
  // Stamped only elsewhere: the amoeba's last growth and the last death.
  timerxn = MyGetTime() - timern;
  timerxr = MyGetTime() - timerr;
}
