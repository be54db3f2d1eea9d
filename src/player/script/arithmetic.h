// The four arithmetic built-ins. Both operands are integers already; the
// result is decimal text, without a point when it is whole.
//
// Sums, differences and products are exact over the whole 64-bit range (a
// result beyond it is computed in floating point and written whole, without
// an exponent). A quotient that is whole is exact as well; any other quotient
// is rounded to six digits after the point, with trailing zeros dropped
// (1 / 3 gives 0.333333, 7 / 2 gives 3.5, 1 / 3000000 gives 0). Division by 0
// gives "0": the game goes on with a number, as it would with any other
// failed computation, instead of a text such as "inf" that no script expects.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace player::script {

std::string addValues(std::int64_t a, std::int64_t b);
std::string subtractValues(std::int64_t a, std::int64_t b);
std::string multiplyValues(std::int64_t a, std::int64_t b);
std::string divideValues(std::int64_t a, std::int64_t b);

enum class ArithmeticOp { Add, Subtract, Multiply, Divide };
// The result as a 64-bit integer when the function above writes it as the
// decimal text of one (in range and whole); nothing otherwise.
std::optional<std::int64_t> wholeResult(ArithmeticOp op, std::int64_t a, std::int64_t b);
// The text the function above gives for `op`.
std::string resultText(ArithmeticOp op, std::int64_t a, std::int64_t b);
// Both at once: true and the whole number in `whole`, or false and the text
// in `text`.
inline bool arithmeticResult(ArithmeticOp op, std::int64_t a, std::int64_t b, std::int64_t& whole,
                             std::string& text) {
    if (op == ArithmeticOp::Add && !__builtin_add_overflow(a, b, &whole))
        return true;
    if (op == ArithmeticOp::Subtract && !__builtin_sub_overflow(a, b, &whole))
        return true;
    if (std::optional<std::int64_t> result = wholeResult(op, a, b)) {
        whole = *result;
        return true;
    }
    text = resultText(op, a, b);
    return false;
}

} // namespace player::script
