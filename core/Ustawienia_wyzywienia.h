#pragma once
// Settings copies of board: the meals of the first and the next days, which are paid and which
// obligatory, and how meals reach the documents.
#include <QString>

extern QString Wyz_1A, Wyz_2A, Wyz_3A, Wyz_4A, Wyz_5A;  // SYSTEM_2.WYZ_1A..5A, meals of the first day
extern QString Wyz_1B, Wyz_2B, Wyz_3B, Wyz_4B, Wyz_5B;  // SYSTEM_2.WYZ_1B..5B, meals of the next days
extern int Pl_sn, Pl_ob, Pl_ko, Pl_oc, Pl_pr;           // SYSTEM_2.PL_SN..PL_PR, 1 paid / 0
extern QString Ob_sn, Ob_ob, Ob_ko, Ob_oc, Ob_pr;       // SYSTEM_2.OB_SN..OB_PR, T/N obligatory
extern QString Kalkulacja_wyzywienia;                   // SYSTEM_2.KALK_WYZ, T/N
extern QString Posilki_na_dokumencie;                   // SYSTEM_2.PREC_WYZ, T/N
