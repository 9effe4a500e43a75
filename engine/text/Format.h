#pragma once
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

// Number formatting as the game shows numbers ("N0", "F1", "{0:#,0}"), invariant culture:
// "," groups thousands, "." is the decimal point.
//
// Rounding: the value's shortest round-trip decimal digits are rounded, and an exact half goes
// AWAY from zero (1.25 F1 -> "1.3", 2.5 F0 -> "3", -2.5 F0 -> "-3"); printf would round to even.
// A float is taken by its own shortest digits (0.1f F1 -> "0.1", 2.3418f F1 -> "2.3"), so pass
// floats as floats. A result that rounds to zero carries no minus sign ("-0.04" F1 -> "0.0").
// NaN and infinities give "NaN", "Infinity", "-Infinity".

// "N<d>": thousands separators and d decimals (d = 0..20).
std::string ToStringN(double v, int decimals);
std::string ToStringN(float v, int decimals);
std::string ToStringN(int64_t v, int decimals);
std::string ToStringN(uint64_t v, int decimals);

// "F<d>": d decimals, no separators (d = 0..20).
std::string ToStringF(double v, int decimals);
std::string ToStringF(float v, int decimals);
std::string ToStringF(int64_t v, int decimals);
std::string ToStringF(uint64_t v, int decimals);

// A .NET numeric format string. Standard: "N<d>", "F<d>", "D<d>" (integers only; zero-padded),
// "G"/"R"/"" (shortest, as ToStringDefault). Anything else is a custom format: '0' (digit or zero),
// '#' (digit if any), ',' between integer placeholders (thousands separators; right before the
// point it divides by 1000), '.' (decimal point), '%' (times 100), 'text' and \c literal, other
// characters copied; e.g. "#,0", "#,0.0", "0", "0.0", "00", "0.##". An unsupported standard
// format ("X", "E", ...) logs a warning and gives the shortest form.
inline std::string ToStringFormat(double v, std::string_view fmt);
inline std::string ToStringFormat(float v, std::string_view fmt);
inline std::string ToStringFormat(int64_t v, std::string_view fmt);
inline std::string ToStringFormat(uint64_t v, std::string_view fmt);

// Shortest text that reads back to the same value, as .NET's default ToString():
// "0.7", "107.958885", "3", "-1.5", "1E+20", "1E-05".
std::string ToStringDefault(double v);
std::string ToStringDefault(float v);

// Integers of any width go to the exact integer forms (an int must not be taken for a float).
template <std::integral T>
    requires(!std::same_as<T, bool>)
std::string ToStringN(T v, int decimals) {
    if constexpr (std::is_signed_v<T>) return ToStringN(static_cast<int64_t>(v), decimals);
    else return ToStringN(static_cast<uint64_t>(v), decimals);
}
template <std::integral T>
    requires(!std::same_as<T, bool>)
std::string ToStringF(T v, int decimals) {
    if constexpr (std::is_signed_v<T>) return ToStringF(static_cast<int64_t>(v), decimals);
    else return ToStringF(static_cast<uint64_t>(v), decimals);
}
template <std::integral T>
    requires(!std::same_as<T, bool>)
std::string ToStringFormat(T v, std::string_view fmt) {
    if constexpr (std::is_signed_v<T>) return ToStringFormat(static_cast<int64_t>(v), fmt);
    else return ToStringFormat(static_cast<uint64_t>(v), fmt);
}

namespace format_detail {

// One argument of Format, by value or by view (the caller's arguments outlive the call).
struct Arg {
    enum class Kind { Int, UInt, Float, Double, Bool, Text };
    Kind kind = Kind::Int;
    int64_t i = 0;
    uint64_t u = 0;
    float f = 0.0f;
    double d = 0.0;
    bool b = false;
    std::string_view text;
    char ch = 0;  // storage for a single char argument
};

template <class T>
void MakeArg(Arg& a, const T& v) {
    using U = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<U, bool>) {
        a.kind = Arg::Kind::Bool;
        a.b = v;
    } else if constexpr (std::is_same_v<U, char>) {
        a.kind = Arg::Kind::Text;
        a.ch = v;
        a.text = std::string_view(&a.ch, 1);
    } else if constexpr (std::is_integral_v<U> && std::is_signed_v<U>) {
        a.kind = Arg::Kind::Int;
        a.i = static_cast<int64_t>(v);
    } else if constexpr (std::is_integral_v<U>) {
        a.kind = Arg::Kind::UInt;
        a.u = static_cast<uint64_t>(v);
    } else if constexpr (std::is_same_v<U, float>) {
        a.kind = Arg::Kind::Float;
        a.f = v;
    } else if constexpr (std::is_floating_point_v<U>) {
        a.kind = Arg::Kind::Double;
        a.d = static_cast<double>(v);
    } else if constexpr (std::is_same_v<U, const char*> || std::is_same_v<U, char*>) {
        a.kind = Arg::Kind::Text;
        a.text = v ? std::string_view(v) : std::string_view();
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        a.kind = Arg::Kind::Text;
        a.text = std::string_view(v);
    } else {
        static_assert(std::is_convertible_v<const T&, std::string_view>,
                      "engine::Format takes integers, float, double, bool and strings; "
                      "convert enums and other types explicitly");
    }
}

// The workers behind ToStringFormat and Format; problems are logged as warnings.
std::string FormatNumber(double v, std::string_view fmt);
std::string FormatNumber(float v, std::string_view fmt);
std::string FormatNumber(int64_t v, std::string_view fmt);
std::string FormatNumber(uint64_t v, std::string_view fmt);

// Formats with the given arguments; problems (bad index, unbalanced braces) are logged.
std::string FormatArgs(std::string_view pattern, const Arg* args, size_t count);

}  // namespace format_detail

inline std::string ToStringFormat(double v, std::string_view fmt) {
    return format_detail::FormatNumber(v, fmt);
}
inline std::string ToStringFormat(float v, std::string_view fmt) {
    return format_detail::FormatNumber(v, fmt);
}
inline std::string ToStringFormat(int64_t v, std::string_view fmt) {
    return format_detail::FormatNumber(v, fmt);
}
inline std::string ToStringFormat(uint64_t v, std::string_view fmt) {
    return format_detail::FormatNumber(v, fmt);
}

// Composite formatting as .NET's string.Format: "{0}", "{1:N0}", "{0:#,0}", "{0:F1}", "{0:00}",
// "{0,5}" / "{0,-5:F1}" (padded to a width), "{{" and "}}" for braces. Without a format a float
// or double shows its shortest form and a bool "True"/"False". A placeholder whose index has no
// argument, or a stray brace, stays in the text as written and logs a warning.
template <class... A>
std::string Format(std::string_view pattern, const A&... args) {
    if constexpr (sizeof...(A) == 0) {
        return format_detail::FormatArgs(pattern, nullptr, 0);
    } else {
        format_detail::Arg list[sizeof...(A)];
        size_t n = 0;
        ((format_detail::MakeArg(list[n++], args)), ...);
        return format_detail::FormatArgs(pattern, list, sizeof...(A));
    }
}

}  // namespace engine
