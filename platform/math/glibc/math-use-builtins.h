#pragma once
/* See math_private.h. */
#define USE_FMAX_BUILTIN 0
#define USE_FMIN_BUILTIN 0
