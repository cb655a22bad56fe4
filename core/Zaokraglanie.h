#pragma once

// Money rounds half up on the decimal value of a double: the value is first read at
// 15 significant digits (what a double holds reliably), so 1.005 or 0.30 * 0.75 round
// as written on paper. Ties go towards plus infinity: -0.125 gives -0.12.

// x * 10^przesuniecie rounded to a whole number. Values beyond the range of long long
// saturate; NaN gives 0.
long long Zaokraglij_do_calkowitej(double x, int przesuniecie = 0);

// An amount in whole hundredths (grosze).
inline long long Grosze(double kwota) { return Zaokraglij_do_calkowitej(kwota, 2); }

// An amount rounded to 0.01.
double Zaokraglij(double kwota);
