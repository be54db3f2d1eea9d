/*
 * Computes in 64-bit integers first and turns to floating point only when a result overflows or a
 * quotient is not whole. The text functions and wholeResult test the same conditions, so a caller
 * can try wholeResult and ask resultText only when it gives nothing. A change to one side needs
 * the same change in the other.
 */
#include "player/script/arithmetic.h"

#include "base/text.h"

#include <cstdio>

namespace player::script {

namespace {
// The largest size that arrives here is 2^126, a product of two minimum values; its 38 digits fit
// the buffer.
std::string wholeDouble(double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.0f", value);
    std::string text(buffer);
    return text == "-0" ? "0" : text;
}

std::string fractionDouble(double value) {
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%.6f", value);
    std::string text(buffer);
    std::size_t point = text.find('.');
    if (point != std::string::npos) {
        // "3.500000" is cut after the 5. In "-0.000000" the last character other than 0 is the
        // point, so the point goes too and the remaining "-0" becomes "0".
        std::size_t end = text.find_last_not_of('0');
        text.erase(end == point ? point : end + 1);
    }
    return text == "-0" ? "0" : text;
}
} // namespace

std::string addValues(std::int64_t a, std::int64_t b) {
    std::int64_t result;
    if (__builtin_add_overflow(a, b, &result))
        return wholeDouble(static_cast<double>(a) + static_cast<double>(b));
    return base::formatDecimal(result);
}

std::string subtractValues(std::int64_t a, std::int64_t b) {
    std::int64_t result;
    if (__builtin_sub_overflow(a, b, &result))
        return wholeDouble(static_cast<double>(a) - static_cast<double>(b));
    return base::formatDecimal(result);
}

std::string multiplyValues(std::int64_t a, std::int64_t b) {
    std::int64_t result;
    if (__builtin_mul_overflow(a, b, &result))
        return wholeDouble(static_cast<double>(a) * static_cast<double>(b));
    return base::formatDecimal(result);
}

std::string divideValues(std::int64_t a, std::int64_t b) {
    if (b == 0)
        return "0";
    // The one quotient of two 64-bit integers that overflows.
    if (b == -1 && a == INT64_MIN)
        return wholeDouble(-static_cast<double>(a));
    // Both cases above must come first: a remainder by 0, or of INT64_MIN by -1, is undefined.
    if (a % b == 0)
        return base::formatDecimal(a / b);
    return fractionDouble(static_cast<double>(a) / static_cast<double>(b));
}

std::optional<std::int64_t> wholeResult(ArithmeticOp op, std::int64_t a, std::int64_t b) {
    std::int64_t result = 0;
    switch (op) {
    case ArithmeticOp::Add:
        if (__builtin_add_overflow(a, b, &result))
            return std::nullopt;
        return result;
    case ArithmeticOp::Subtract:
        if (__builtin_sub_overflow(a, b, &result))
            return std::nullopt;
        return result;
    case ArithmeticOp::Multiply:
        if (__builtin_mul_overflow(a, b, &result))
            return std::nullopt;
        return result;
    case ArithmeticOp::Divide:
        if (b == 0)
            return 0;
        // The overflow test stands left of the remainder so that INT64_MIN % -1 is never computed.
        if ((b == -1 && a == INT64_MIN) || a % b != 0)
            return std::nullopt;
        return a / b;
    }
    return std::nullopt;
}

std::string resultText(ArithmeticOp op, std::int64_t a, std::int64_t b) {
    switch (op) {
    case ArithmeticOp::Add:
        return addValues(a, b);
    case ArithmeticOp::Subtract:
        return subtractValues(a, b);
    case ArithmeticOp::Multiply:
        return multiplyValues(a, b);
    case ArithmeticOp::Divide:
        break;
    }
    return divideValues(a, b);
}

} // namespace player::script
