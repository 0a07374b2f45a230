#pragma once
/* See math_private.h. */
#define LIBM_SVID_COMPAT 0
