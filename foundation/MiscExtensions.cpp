#include "foundation/MiscExtensions.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace MiscExtensions {

float Map(float value, float from1, float to1, float from2, float to2) {
    return (value - from1) / (to1 - from1) * (to2 - from2) + from2;
}

bool Approx(float value, float other) {
    return std::fabs(other - value) < std::max(1e-6f * std::max(std::fabs(value), std::fabs(other)), FLT_TRUE_MIN * 8);
}

namespace {

// `value` (at least 1) with at most one decimal: first to seven significant digits, as a float
// carries them, then rounded half away from zero at the first decimal; ".0" is dropped.
std::string OneDecimal(float value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.6e", double(value));  // d.dddddde+XX
    std::string digits;
    digits += buffer[0];
    digits.append(buffer + 2, 6);
    const int exponent = std::atoi(std::strchr(buffer, 'e') + 1);
    const int integerDigits = exponent + 1;
    const int keep = integerDigits + 1;  // the digits up to the first decimal
    std::string kept = digits.substr(0, std::size_t(std::min(keep, 7)));
    while (int(kept.size()) < keep) kept += '0';
    if (keep < 7 && digits[std::size_t(keep)] >= '5') {
        int i = int(kept.size()) - 1;
        for (; i >= 0 && kept[std::size_t(i)] == '9'; --i) kept[std::size_t(i)] = '0';
        if (i >= 0) ++kept[std::size_t(i)];
        else kept.insert(kept.begin(), '1');
    }
    const std::string whole = kept.substr(0, kept.size() - 1);
    const char decimal = kept.back();
    return decimal == '0' ? whole : whole + "." + decimal;
}

}  // namespace

std::string KiloFormat(int n) {
    if (n > 999999) return OneDecimal(float(n) / 1000000.0f) + "M";
    if (n >= 1000) return OneDecimal(float(n) / 1000.0f) + "K";
    return std::to_string(n);
}

}  // namespace MiscExtensions
