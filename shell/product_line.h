#pragma once
// The product line: the title and a short credit, shown on the title page, over the panel
// and at the head of the closing notice.

#include <string_view>

namespace shell {

inline constexpr std::string_view ProductLine = "Vantorel v1.3a - ADF and VOR intercept trainer";
static_assert(ProductLine.starts_with("Vantorel v1.3a"));
// The release the build names (--version, the package) is the one the title shows.
static_assert(ProductLine.starts_with("Vantorel v" VANTOREL_RELEASE " "));

} // namespace shell
