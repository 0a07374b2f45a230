#pragma once
/* See math_private.h: an underflow forced for its exception alone. */
#define math_opt_barrier(x) (x)
#define math_force_eval(x) ((void)(x))
