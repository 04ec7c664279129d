#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vardeko {

// Decimal whole number with an optional sign; throws FileError naming the
// text when it is not one or does not fit in 32 bits.
std::int32_t ParseDecimal(std::string_view text);

// As ParseDecimal, but a leading "0x" (or "$") after the sign means
// hexadecimal digits follow.
std::int32_t ParseInteger(std::string_view text);

// At least `digits` uppercase hexadecimal digits, with leading zeros.
std::string FormatHex(std::uint32_t value, int digits);

}  // namespace vardeko
