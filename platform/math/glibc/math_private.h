/* The few definitions glibc's own build gives the sources of its sine, cosine, arctangent,
   arcsine and hypotenuse (sysdeps/ieee754/dbl-64), which we compile from Debian's glibc-source
   (platform/math/CMakeLists.txt); they stand in for its internal headers, the others here
   include this one. */
#pragma once
#include <errno.h>
#include <math.h>
#include <stdint.h>

#define attribute_hidden
#define __always_inline __inline __attribute__((__always_inline__))
#define __set_errno(e) (errno = (e))
/* The programs never leave round-to-nearest, and raise no floating-point exception anyone
   reads. */
#define SET_RESTORE_ROUND(mode)
#define SET_RESTORE_ROUND_53BIT(mode)
#define math_check_force_underflow(x) ((void)0)
#define math_check_force_underflow_nonneg(x) ((void)0)
#define __glibc_likely(c) __builtin_expect((c), 1)
#define __glibc_unlikely(c) __builtin_expect((c), 0)
