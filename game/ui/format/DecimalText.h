#pragma once

#include <string>

namespace kyv::decimal_text {

// The shortest invariant text that reads back to the same double: "999", "12.5", "-3".
// Plain digits from 1e-5 up to 1e15, scientific ("1E+15", "1E-06") outside, as the
// round-trip text of a number is usually written.
std::string Shortest(double value);
// The same for a 32-bit float: 4.99f gives "4.99", not the double's "4.989999771118164".
std::string Shortest(float value);

// The value with at most `maxDecimals` decimals and no trailing zeros ("0.##": 1.5 gives
// "1.5", 2 gives "2"). The exact binary value is rounded, with a tie (an exact midpoint,
// such as 1.125 for two decimals) rounded away from zero: 1.125 gives "1.13", -1.125 gives
// "-1.13". Minus zero prints as "0".
std::string UpToDecimals(double value, int maxDecimals);

// Scientific text with one decimal, an exponent of at least three digits and its sign
// always written ("E1"): 12345 gives "1.2E+004", 0.5 gives "5.0E-001".
std::string ScientificOneDecimal(double value);

}  // namespace kyv::decimal_text
