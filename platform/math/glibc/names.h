/* Read ahead of every glibc source built here (platform/math/CMakeLists.txt). Each routine and
   table takes a name of our own, so that none clashes with the C library's, and none takes the
   processor's fused multiply-add: dla.h would form its exact products with it, where the page,
   and any processor without it, forms them by Dekker's splitting, rounded otherwise. */
#pragma once
#undef __FP_FAST_FMA

#define __sin vantorel_sin
#define __cos vantorel_cos
#define __atan vantorel_atan
#define __ieee754_atan2 vantorel_atan2
#define __ieee754_asin vantorel_asin
#define __ieee754_acos vantorel_acos
#define __hypot vantorel_hypot
#define __branred vantorel_branred
#define __sincostab vantorel_sincostab

/* glibc's other names for them, which we do not give. */
#define strong_alias(name, alias)
