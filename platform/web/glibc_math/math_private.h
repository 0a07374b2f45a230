/* The page build compiles glibc's own sine, cosine and arctangent (from Debian's glibc-source)
   so that the page's flights round as glibc's generic code does; these few lines stand in for
   the glibc-internal headers those sources include. */
#pragma once
#include <errno.h>
#include <math.h>
#include <stdint.h>

#define attribute_hidden
#define __always_inline __inline __attribute__((__always_inline__))
#define __set_errno(e) (errno = (e))
/* The page always runs in round-to-nearest. */
#define SET_RESTORE_ROUND(mode)
#define SET_RESTORE_ROUND_53BIT(mode)
#define math_check_force_underflow(x) ((void)0)
#define math_check_force_underflow_nonneg(x) ((void)0)
#define __glibc_likely(c) __builtin_expect((c), 1)
#define __glibc_unlikely(c) __builtin_expect((c), 0)
/* The public names, as glibc's aliases give them. */
#define __sin sin
#define __cos cos
#define __sincos sincos
#define __atan atan
