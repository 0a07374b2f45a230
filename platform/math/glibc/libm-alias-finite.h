#pragma once
/* See math_private.h. */
#define libm_alias_finite(from, to)
