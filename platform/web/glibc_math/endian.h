#pragma once
/* See math_private.h: the page is little-endian, and so are its doubles' two halves. */
#include_next <endian.h>
#define LITTLE_ENDI 1
#define HIGH_HALF 1
#define LOW_HALF 0
