// board.cpp -- the world state every rule and the shell share: the board
// layers, the counters and positions, the rule clocks and the game clock.
#include "brightvein/rules/rules.h"

Layer a_SA, b_SA, c_SA, d_SA, e_SA, m_SA, n_SA;

int16_t x_S, y_S;
int16_t typ_x_S, typ_y_S;
int16_t xstart_S, ystart_S;
int16_t xziel_S, yziel_S;
int16_t Meise_S;
int16_t lives_S;
int16_t Daimonds_S;
int16_t exxit_S;
int16_t level_S;
int16_t rd_S;
int16_t mwall_S;
int16_t catd_S;
int16_t growable_S;
int16_t amoebas_S;
int16_t raz_S, laz_S, uaz_S, daz_S;
int16_t lmd_S;
int16_t i_S, ii_S;
int16_t q1_S, q2_S;

double waita_D, timera_D, timerxa_D;
double waitb_D, timerb_D, timerxb_D;
double waitc_D, timerc_D, timerxc_D;
double waitd_D, timerd_D, timerxd_D;
double waite_D, timere_D, timerxe_D;
double waitf_D, timerf_D, timerxf_D;
double waitg_D, timerg_D, timerxg_D;
double waith_D, timerh_D, timerxh_D;
double waiti_D, timeri_D, timerxi_D;
double waitj_D, timerj_D, timerxj_D;
double waitk_D, timerk_D, timerxk_D;
double waitl_D, timerl_D, timerxl_D;
double waitm_D, timerm_D, timerxm_D;
double waitn_D, timern_D, timerxn_D;
double waito_D, timero_D, timerxo_D;
double waitp_D, timerp_D, timerxp_D;
double waitq_D, timerq_D, timerxq_D;
double waitr_D, timerr_D, timerxr_D;
double waits_D, timers_D, timerxs_D;
double waitu_D, timeru_D, timerxu_D;
double waitv_D, timerv_D, timerxv_D;
double waitw_D, timerw_D, timerxw_D;
double waity_D, timery_D, timerxy_D;
double waitz_D, timerz_D, timerxz_D;
double waiaa_D, timeaa_D, timexaa_D;
double waibb_D, timebb_D, timexbb_D;
double waiee_D, timeee_D, timexee_D;
double waiff_D, timeff_D, timexff_D;
double waigg_D, timegg_D, timexgg_D;

double MyGetTime() {
  // The counter as its two 32-bit words, so the seconds come out exactly as
  // the rates and stamps were tuned against.
  const uint64_t us = SysMicroseconds();
  const double high = static_cast<double>(static_cast<uint32_t>(us >> 32));
  const double low = static_cast<double>(static_cast<uint32_t>(us));
  return (high * 4294967296.0 + low) * 0.000001;
}

// The kinds whose elapsed time the frame loop refreshes, in the order it does.
// Every entry takes its own clock reading.
struct ElapsedTick {
  double* elapsed;
  const double* stamp;
};
constexpr ElapsedTick kElapsedTicks[] = {
    // elapsed   stamp        kind
    {&timerxa_D, &timera_D},  // a
    {&timerxb_D, &timerb_D},  // b
    {&timerxc_D, &timerc_D},  // c
    {&timerxd_D, &timerd_D},  // d
    {&timerxe_D, &timere_D},  // e
    {&timerxf_D, &timerf_D},  // f
    {&timerxg_D, &timerg_D},  // g
    {&timerxh_D, &timerh_D},  // h
    {&timerxj_D, &timerj_D},  // j
    {&timerxk_D, &timerk_D},  // k
    {&timerxl_D, &timerl_D},  // l
    {&timerxm_D, &timerm_D},  // m
    {&timerxo_D, &timero_D},  // o
    {&timerxp_D, &timerp_D},  // p
    {&timerxn_D, &timern_D},  // n
    {&timerxr_D, &timerr_D},  // r
    {&timerxq_D, &timerq_D},  // q
    {&timerxs_D, &timers_D},  // s
    {&timerxu_D, &timeru_D},  // u
    {&timerxv_D, &timerv_D},  // v
    {&timerxy_D, &timery_D},  // y
    {&timexaa_D, &timeaa_D},  // aa
    {&timexbb_D, &timebb_D},  // bb
};

void Update_Ticks() {
  for (const ElapsedTick& tick : kElapsedTicks) *tick.elapsed = MyGetTime() - *tick.stamp;
}
