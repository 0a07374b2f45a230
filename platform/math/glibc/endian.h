#pragma once
/* See math_private.h: which half of a double holds its sign and exponent. */
#include_next <endian.h>
#if __BYTE_ORDER == __BIG_ENDIAN
#define BIG_ENDI 1
#define HIGH_HALF 0
#define LOW_HALF 1
#else
#define LITTLE_ENDI 1
#define HIGH_HALF 1
#define LOW_HALF 0
#endif
