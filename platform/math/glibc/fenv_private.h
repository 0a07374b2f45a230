#pragma once
/* See math_private.h. */
#include "math_private.h"
