#pragma once
/* See math_private.h: a double is evaluated as a double. */
#define math_narrow_eval(x) (x)
