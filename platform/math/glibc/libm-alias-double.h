#pragma once
/* See math_private.h. */
#include "math_private.h"
#define libm_alias_double(from, to)
