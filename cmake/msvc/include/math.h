// The C runtime's <math.h> as the C++ library expects it: the long double functions, which are
// the double ones where long double is double (as in Microsoft's ABI), and, in C++, the
// classification functions as overloads rather than macros, since <cmath> names them with using.
#pragma once
#include_next <math.h>

// The shape of IEEE 754 numbers as the C++ library's compiled part reads them, 16 bits at a time
// (long double is double).
#define _DOFF 4
#define _DBIAS 0x3fe
// The fraction bits that share the top 16-bit word with sign and exponent: (1 << 4) - 1 = 0x000f.
#define _DFRAC ((unsigned short)((1 << _DOFF) - 1))
// The exponent bits in place within the top word: 0x7fff without the sign bit, less 0x000f, gives
// 0x7ff0.
#define _DMASK ((unsigned short)(0x7fff & ~_DFRAC))
// The largest exponent field once shifted down by _DOFF: (1 << 11) - 1 = 0x7ff, which IEEE 754
// keeps for infinities and NaNs.
#define _DMAX ((unsigned short)((1 << (15 - _DOFF)) - 1))
#define _DSIGN ((unsigned short)0x8000)
// A float's top word holds 1 sign bit, 8 exponent bits and 7 fraction bits, so the masks below
// come to 0x007f and 0x7f80, and the largest exponent field to 0xff.
#define _FOFF 7
// One less than the float bias of 0x7f, for the same reason as _DBIAS.
#define _FBIAS 0x7e
#define _FFRAC ((unsigned short)((1 << _FOFF) - 1))
#define _FMASK ((unsigned short)(0x7fff & ~_FFRAC))
#define _FMAX ((unsigned short)((1 << (15 - _FOFF)) - 1))
#define _FSIGN ((unsigned short)0x8000)
// The long double set must stay equal to the double set: both types have the same 64-bit format in
// this ABI.
#define _LOFF _DOFF
#define _LBIAS _DBIAS
#define _LFRAC _DFRAC
#define _LMASK _DMASK
#define _LMAX _DMAX
#define _LSIGN _DSIGN

#ifdef __cplusplus
extern "C" {
#endif
// Each type stands for itself, which says that float and double expressions are evaluated without
// extra precision.
typedef float float_t;
typedef double double_t;
_ACRTIMP double __cdecl erfc(double);
_ACRTIMP float __cdecl erfcf(float);
_ACRTIMP float __cdecl fmaf(float, float, float);
_ACRTIMP double __cdecl fma(double, double, double);
_ACRTIMP double __cdecl nexttoward(double, long double);
_ACRTIMP float __cdecl nexttowardf(float, long double);
_ACRTIMP double __cdecl nan(const char*);
_ACRTIMP float __cdecl nanf(const char*);
// The pattern of the wrappers below: the cast to double loses nothing, as both types have the same
// format, and it selects the double function even where long double overloads are visible. Being
// static, each wrapper is private to its translation unit and needs no exported symbol.
static __inline long double __cdecl acoshl(long double x) {
    return acosh((double)x);
}
static __inline long double __cdecl acosl(long double x) {
    return acos((double)x);
}
static __inline long double __cdecl asinhl(long double x) {
    return asinh((double)x);
}
static __inline long double __cdecl asinl(long double x) {
    return asin((double)x);
}
static __inline long double __cdecl atan2l(long double x, long double y) {
    return atan2((double)x, (double)y);
}
static __inline long double __cdecl atanhl(long double x) {
    return atanh((double)x);
}
static __inline long double __cdecl atanl(long double x) {
    return atan((double)x);
}
static __inline long double __cdecl cbrtl(long double x) {
    return cbrt((double)x);
}
static __inline long double __cdecl ceill(long double x) {
    return ceil((double)x);
}
static __inline long double __cdecl copysignl(long double x, long double y) {
    return copysign((double)x, (double)y);
}
static __inline long double __cdecl coshl(long double x) {
    return cosh((double)x);
}
static __inline long double __cdecl cosl(long double x) {
    return cos((double)x);
}
static __inline long double __cdecl erfcl(long double x) {
    return erfc((double)x);
}
static __inline long double __cdecl erfl(long double x) {
    return erf((double)x);
}
static __inline long double __cdecl exp2l(long double x) {
    return exp2((double)x);
}
static __inline long double __cdecl expl(long double x) {
    return exp((double)x);
}
static __inline long double __cdecl expm1l(long double x) {
    return expm1((double)x);
}
static __inline long double __cdecl fabsl(long double x) {
    return fabs((double)x);
}
static __inline long double __cdecl fdiml(long double x, long double y) {
    return fdim((double)x, (double)y);
}
static __inline long double __cdecl floorl(long double x) {
    return floor((double)x);
}
// Goes through fma rather than x * y + z, because fma rounds once, after the addition, where the
// plain expression may round the product as well.
static __inline long double __cdecl fmal(long double x, long double y, long double z) {
    return fma((double)x, (double)y, (double)z);
}
static __inline long double __cdecl fmaxl(long double x, long double y) {
    return fmax((double)x, (double)y);
}
static __inline long double __cdecl fminl(long double x, long double y) {
    return fmin((double)x, (double)y);
}
static __inline long double __cdecl fmodl(long double x, long double y) {
    return fmod((double)x, (double)y);
}
// The exponent goes straight to the caller's int: for 8.0 the result is 0.5 and *e is 4.
static __inline long double __cdecl frexpl(long double x, int* e) {
    return frexp((double)x, e);
}
static __inline long double __cdecl hypotl(long double x, long double y) {
    return hypot((double)x, (double)y);
}
static __inline int __cdecl ilogbl(long double x) {
    return ilogb((double)x);
}
static __inline long double __cdecl ldexpl(long double x, int e) {
    return ldexp((double)x, e);
}
static __inline long double __cdecl lgammal(long double x) {
    return lgamma((double)x);
}
// Rounds by the current rounding mode, while llroundl takes halves away from zero: under the
// default mode 2.5 gives 2 here and 3 there.
static __inline long long __cdecl llrintl(long double x) {
    return llrint((double)x);
}
static __inline long long __cdecl llroundl(long double x) {
    return llround((double)x);
}
static __inline long double __cdecl log10l(long double x) {
    return log10((double)x);
}
static __inline long double __cdecl log1pl(long double x) {
    return log1p((double)x);
}
static __inline long double __cdecl log2l(long double x) {
    return log2((double)x);
}
static __inline long double __cdecl logbl(long double x) {
    return logb((double)x);
}
static __inline long double __cdecl logl(long double x) {
    return log((double)x);
}
// long has 32 bits on Windows even in 64-bit builds, so results beyond that range need llrintl.
static __inline long __cdecl lrintl(long double x) {
    return lrint((double)x);
}
static __inline long __cdecl lroundl(long double x) {
    return lround((double)x);
}
// double* and long double* are distinct types although the formats match, so the whole part passes
// through a local double instead of a cast pointer. Both parts keep the sign of x: -3.25 gives
// -0.25 and stores -3.0.
static __inline long double __cdecl modfl(long double x, long double* i) {
    double whole;
    double fraction = modf((double)x, &whole);
    *i = whole;
    return fraction;
}
static __inline long double __cdecl nearbyintl(long double x) {
    return nearbyint((double)x);
}
// The step is one unit in the last place of a double, since long double has no finer spacing here.
static __inline long double __cdecl nextafterl(long double x, long double y) {
    return nextafter((double)x, (double)y);
}
static __inline long double __cdecl nexttowardl(long double x, long double y) {
    return nexttoward((double)x, (double)y);
}
static __inline long double __cdecl powl(long double x, long double y) {
    return pow((double)x, (double)y);
}
// Uses the quotient rounded to nearest, where fmodl truncates it: for 5 and 3 this gives -1 and
// fmodl gives 2.
static __inline long double __cdecl remainderl(long double x, long double y) {
    return remainder((double)x, (double)y);
}
static __inline long double __cdecl remquol(long double x, long double y, int* q) {
    return remquo((double)x, (double)y, q);
}
static __inline long double __cdecl rintl(long double x) {
    return rint((double)x);
}
static __inline long double __cdecl roundl(long double x) {
    return round((double)x);
}
static __inline long double __cdecl scalblnl(long double x, long n) {
    return scalbln((double)x, n);
}
static __inline long double __cdecl scalbnl(long double x, int n) {
    return scalbn((double)x, n);
}
static __inline long double __cdecl sinhl(long double x) {
    return sinh((double)x);
}
static __inline long double __cdecl sinl(long double x) {
    return sin((double)x);
}
static __inline long double __cdecl sqrtl(long double x) {
    return sqrt((double)x);
}
static __inline long double __cdecl tanhl(long double x) {
    return tanh((double)x);
}
static __inline long double __cdecl tanl(long double x) {
    return tan((double)x);
}
static __inline long double __cdecl tgammal(long double x) {
    return tgamma((double)x);
}
static __inline long double __cdecl truncl(long double x) {
    return trunc((double)x);
}
static __inline long double __cdecl nanl(const char* s) {
    return nan(s);
}
#ifdef __cplusplus
}

#undef fpclassify
#undef signbit
#undef isinf
#undef isnan
#undef isnormal
#undef isfinite
#undef isgreater
#undef isgreaterequal
#undef isless
#undef islessequal
#undef islessgreater
#undef isunordered
extern "C++" {
// The three overloads cover the floating types exactly. An integer argument converts equally well
// to each, so the call is ambiguous, and the templates below that call fpclassify fail to compile
// for integers too.
inline int fpclassify(float x) noexcept {
    return _fdclass(x);
}
inline int fpclassify(double x) noexcept {
    return _dclass(x);
}
inline int fpclassify(long double x) noexcept {
    return _dclass(static_cast<double>(x));
}
// Reads the sign bit rather than comparing with zero, so -0.0 gives true. The helper's result is
// only zero or nonzero, hence the comparison.
inline bool signbit(float x) noexcept {
    return _fdsign(x) != 0;
}
inline bool signbit(double x) noexcept {
    return _dsign(x) != 0;
}
inline bool signbit(long double x) noexcept {
    return _dsign(static_cast<double>(x)) != 0;
}
template <class T> inline bool isinf(T x) noexcept {
    return fpclassify(x) == FP_INFINITE;
}
template <class T> inline bool isnan(T x) noexcept {
    return fpclassify(x) == FP_NAN;
}
template <class T> inline bool isnormal(T x) noexcept {
    return fpclassify(x) == FP_NORMAL;
}
// Relies on the C runtime's numbering of the classes: zero is 0, normal and subnormal are
// negative, and infinity and NaN are positive.
template <class T> inline bool isfinite(T x) noexcept {
    return fpclassify(x) <= 0;
}
// True when at least one operand is NaN. The comparisons below call it first, and the two operands
// may differ in type.
template <class T, class U> inline bool isunordered(T x, U y) noexcept {
    return isnan(x) || isnan(y);
}
// The NaN test comes first because the built-in > raises the invalid floating-point exception on a
// NaN operand. Short-circuiting skips it, and the result is false.
template <class T, class U> inline bool isgreater(T x, U y) noexcept {
    return !isunordered(x, y) && x > y;
}
template <class T, class U> inline bool isgreaterequal(T x, U y) noexcept {
    return !isunordered(x, y) && x >= y;
}
template <class T, class U> inline bool isless(T x, U y) noexcept {
    return !isunordered(x, y) && x < y;
}
template <class T, class U> inline bool islessequal(T x, U y) noexcept {
    return !isunordered(x, y) && x <= y;
}
// Here the NaN test also decides the result: x != y alone is true when an operand is NaN, yet such
// a pair is neither less nor greater.
template <class T, class U> inline bool islessgreater(T x, U y) noexcept {
    return !isunordered(x, y) && x != y;
}
}
#endif
