/*
 * Turns numbers into text by way of decimal digit strings, so that rounding and layout act on
 * digits instead of binary fractions. A value becomes a Decimal, and FormatDecimal sends it to a
 * standard layout (FixedText, ShortestText) or to CustomText, depending on the format string. NaN
 * and the infinities have no digits, so the floating-point entry points handle them through
 * NonFinite first. FormatArgs expands "{index,width:format}" placeholders on top of this; a
 * pattern error there is logged and the text is still returned.
 */
#include "engine/text/Format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <vector>

#include "engine/base/Log.h"

namespace engine {

namespace {

// A finite number as decimal digits: value = 0.<digits> x 10^intDigits, i.e. the first
// `intDigits` digits stand before the decimal point. No leading or trailing zeros; zero has none.
struct Decimal {
    // 1234.5 is held as "12345" with intDigits 4, and 0.05 as "5" with intDigits -1.
    bool negative = false;
    std::string digits;
    int intDigits = 0;
};

// Restores the Decimal rules after digits were added or changed. Removing a leading zero moves the
// point, while removing a trailing one does not: "0050" with intDigits 4 becomes "5" with
// intDigits 2, still 50.
void Trim(Decimal& d) {
    size_t lead = 0;
    while (lead < d.digits.size() && d.digits[lead] == '0') ++lead;
    if (lead > 0) {
        d.digits.erase(0, lead);
        d.intDigits -= static_cast<int>(lead);
    }
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
    if (d.digits.empty()) d.intDigits = 0;
}

// Parses the shortest scientific text of std::to_chars ("-1.25e+00", "1e+20").
Decimal FromScientific(const char* first, const char* last) {
    Decimal d;
    const char* p = first;
    if (p < last && *p == '-') {
        d.negative = true;
        ++p;
    }
    int exponent = 0;
    for (; p < last; ++p) {
        // The decimal point matches neither branch and is skipped, so the digits on both sides of
        // it run together.
        if (*p >= '0' && *p <= '9') {
            d.digits.push_back(*p);
        } else if (*p == 'e' || *p == 'E') {
            ++p;
            // std::from_chars accepts a minus sign but not a plus, so the plus has to be stepped
            // over.
            if (p < last && *p == '+') ++p;
            std::from_chars(p, last, exponent);
            break;
        }
    }
    // Scientific form has one digit before the point: "-1.25e+00" gives "125" with intDigits 1.
    // Zero loses its only digit in Trim but may keep the negative flag, so the printing code tests
    // for digits before it writes a minus.
    d.intDigits = exponent + 1;
    Trim(d);
    return d;
}

// A template so that a float is converted at its own precision: 0.1f yields the single digit 1,
// whereas widening it to double first would expose further digits.
template <class F>
Decimal FromFloating(F v) {
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
    return FromScientific(buf, res.ptr);
}

Decimal FromUnsigned(uint64_t v, bool negative) {
    Decimal d;
    d.negative = negative;
    d.digits = std::to_string(v);
    // Taken before Trim removes trailing zeros, so 100 becomes "1" with intDigits 3.
    d.intDigits = static_cast<int>(d.digits.size());
    Trim(d);
    return d;
}

Decimal FromSigned(int64_t v) {
    // Negating in unsigned arithmetic gives the right magnitude even for INT64_MIN, whose positive
    // value does not fit in int64_t.
    uint64_t mag = v < 0 ? uint64_t(0) - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
    return FromUnsigned(mag, v < 0);
}

// Keeps `decimals` digits after the point; a first dropped digit of 5 or more rounds the kept
// part up. The digits are the shortest decimal form, so a dropped lone 5 is an exact half and
// goes away from zero.
void RoundTo(Decimal& d, int decimals) {
    if (d.digits.empty()) return;
    // The number of stored digits that survive. G formats pass a negative `decimals` to round
    // within the integer part.
    long keep = static_cast<long>(d.intDigits) + decimals;
    // The first dropped position lies before the stored digits and is therefore a zero, so the
    // result is zero: 0.004 to one decimal gives keep = -2 + 1 = -1.
    if (keep < 0) {
        d.digits.clear();
        d.intDigits = 0;
        return;
    }
    if (keep >= static_cast<long>(d.digits.size())) return;
    // With keep equal to 0 the first stored digit decides: 0.6 to no decimals empties the digits,
    // and the carry below then makes it 1.
    bool up = d.digits[static_cast<size_t>(keep)] >= '5';
    d.digits.resize(static_cast<size_t>(keep));
    if (up) {
        long i = keep - 1;
        for (; i >= 0; --i) {
            char& c = d.digits[static_cast<size_t>(i)];
            if (c == '9') {
                c = '0';
            } else {
                ++c;
                break;
            }
        }
        // The carry ran past the first digit. For 9.96 to one decimal, "99" turns into "00" and
        // then "100" with intDigits 2, which is 10.
        if (i < 0) {
            d.digits.insert(d.digits.begin(), '1');
            d.intDigits += 1;
        }
    }
    Trim(d);
}

// Positions outside the stored digits read as zero. This supplies both the zeros that Trim removed
// and those just after the point: in 0.05 the first decimal is position -1 and the second is
// position 0.
char DigitAt(const Decimal& d, long pos) {
    if (pos < 0 || pos >= static_cast<long>(d.digits.size())) return '0';
    return d.digits[static_cast<size_t>(pos)];
}

// The integer part's digits, without leading zeros ("" for zero).
std::string IntegerDigits(const Decimal& d) {
    std::string s;
    // Does nothing when intDigits is zero or negative, which is why callers that need a "0" add it
    // themselves.
    for (long i = 0; i < d.intDigits; ++i) s.push_back(DigitAt(d, i));
    return s;
}

std::string Grouped(const std::string& digits) {
    std::string out;
    size_t n = digits.size();
    for (size_t i = 0; i < n; ++i) {
        out.push_back(digits[i]);
        // Counting what remains to the right places the commas from the units upward: 1234567 gets
        // them with 6 and 3 digits left.
        size_t left = n - 1 - i;
        if (left > 0 && left % 3 == 0) out.push_back(',');
    }
    return out;
}

// "F"/"N" after rounding.
std::string FixedText(Decimal d, int decimals, bool grouping) {
    // Works on the by-value copy, so the caller's Decimal keeps its full digits.
    RoundTo(d, decimals);
    std::string ip = IntegerDigits(d);
    if (ip.empty()) ip = "0";
    std::string out;
    // Checked after rounding so that a value that rounds to zero has no sign: -0.004 with two
    // decimals gives "0.00".
    if (d.negative && !d.digits.empty()) out.push_back('-');
    out += grouping ? Grouped(ip) : ip;
    if (decimals > 0) {
        out.push_back('.');
        for (int i = 0; i < decimals; ++i) out.push_back(DigitAt(d, static_cast<long>(d.intDigits) + i));
    }
    return out;
}

// Shortest form, switching to "1E+20" style as .NET's "R"/"G" do beyond `precision` digits.
std::string ShortestText(const Decimal& d, int precision) {
    if (d.digits.empty()) return "0";
    std::string out;
    if (d.negative) out.push_back('-');
    // The threshold is at least the number of digits held, so a whole number whose digits are all
    // significant is written out even beyond `precision`.
    int nMax = std::max(static_cast<int>(d.digits.size()), precision);
    int scale = d.intDigits;
    // With precision 15, 1e14 has scale 15 and is written out, while 1e15 has scale 16 and becomes
    // "1E+15". At the small end 0.0001 (scale -3) stays plain and 0.00001 becomes "1E-05".
    if (scale > nMax || scale < -3) {
        out.push_back(d.digits[0]);
        if (d.digits.size() > 1) {
            out.push_back('.');
            out.append(d.digits, 1, std::string::npos);
        }
        int exponent = scale - 1;
        out.push_back('E');
        out.push_back(exponent < 0 ? '-' : '+');
        std::string e = std::to_string(exponent < 0 ? -exponent : exponent);
        // The exponent has at least two digits.
        if (e.size() < 2) e.insert(0, 2 - e.size(), '0');
        out += e;
        return out;
    }
    if (scale <= 0) {
        out += "0.";
        out.append(static_cast<size_t>(-scale), '0');
        out += d.digits;
        return out;
    }
    // DigitAt fills in trailing zeros when the number has fewer stored digits than integer places.
    for (int i = 0; i < scale; ++i) out.push_back(DigitAt(d, i));
    if (static_cast<int>(d.digits.size()) > scale) {
        out.push_back('.');
        out.append(d.digits, static_cast<size_t>(scale), std::string::npos);
    }
    return out;
}

constexpr int kDoublePrecision = 15;
constexpr int kFloatPrecision = 7;
constexpr int kMaxDecimals = 20;

// Has to run before FromFloating, whose parser would find no digits in "nan" or "inf" and yield
// zero.
std::optional<std::string> NonFinite(double v) {
    if (std::isnan(v)) return std::string("NaN");
    if (std::isinf(v)) return std::string(v < 0 ? "-Infinity" : "Infinity");
    return std::nullopt;
}

// Bounds the number of decimals a caller or a format string can ask for; negative counts mean
// none.
int ClampDecimals(int decimals) { return decimals < 0 ? 0 : (decimals > kMaxDecimals ? kMaxDecimals : decimals); }

// ---- custom formats ("#,0.0", "00", "0.##", "0%") ----

struct Token {
    enum Kind { Zero, Hash, Comma, Point, Percent, Literal } kind;
    std::string text;  // for Literal
};

std::vector<Token> Tokenize(std::string_view fmt) {
    std::vector<Token> tokens;
    auto literal = [&](std::string_view s) {
        // Adjacent literal pieces merge into one token, which also rejoins multi-byte characters
        // that the default case adds byte by byte.
        if (!tokens.empty() && tokens.back().kind == Token::Literal) tokens.back().text.append(s);
        else tokens.push_back({Token::Literal, std::string(s)});
    };
    for (size_t i = 0; i < fmt.size(); ++i) {
        char c = fmt[i];
        switch (c) {
            case '0': tokens.push_back({Token::Zero, {}}); break;
            case '#': tokens.push_back({Token::Hash, {}}); break;
            case ',': tokens.push_back({Token::Comma, {}}); break;
            case '.': tokens.push_back({Token::Point, {}}); break;
            case '%': tokens.push_back({Token::Percent, {}}); break;
            case '\\':
                // The escaped character is consumed here so that it is not read as a placeholder;
                // a backslash at the end of the format adds nothing.
                if (i + 1 < fmt.size()) literal(fmt.substr(++i, 1));
                break;
            case '\'':
            case '"': {
                size_t end = fmt.find(c, i + 1);
                if (end == std::string_view::npos) end = fmt.size();
                literal(fmt.substr(i + 1, end - i - 1));
                // Stops on the closing quote, and the loop's increment steps past it. Without a
                // closing quote the rest of the format is literal.
                i = end;
                break;
            }
            default: literal(fmt.substr(i, 1)); break;
        }
    }
    return tokens;
}

// Works in passes: tokenize, count placeholders, scale, round, and only then write the tokens. The
// counts must be complete first because the digits to keep and the padding depend on the whole
// format.
std::string CustomText(Decimal d, std::string_view fmt) {
    std::vector<Token> tokens = Tokenize(fmt);
    // Without a point this stays past the last token, so all placeholders count as integer ones.
    // Only the first point separates the two parts.
    size_t pointAt = tokens.size();
    for (size_t i = 0; i < tokens.size(); ++i) {
        if (tokens[i].kind == Token::Point) {
            pointAt = i;
            break;
        }
    }
    int intPlaceholders = 0, firstZero = -1, fracPlaceholders = 0, lastFracZero = -1;
    int lastIntPlaceholderToken = -1;
    bool grouping = false;
    for (size_t i = 0; i < tokens.size(); ++i) {
        Token::Kind k = tokens[i].kind;
        if (k != Token::Zero && k != Token::Hash) continue;
        if (i < pointAt) {
            // The leftmost integer '0' matters because all integer positions from there to the
            // point are printed even when the number is shorter.
            if (k == Token::Zero && firstZero < 0) firstZero = intPlaceholders;
            ++intPlaceholders;
            lastIntPlaceholderToken = static_cast<int>(i);
        } else {
            if (k == Token::Zero) lastFracZero = fracPlaceholders;
            ++fracPlaceholders;
        }
    }
    // A comma between integer placeholders groups thousands; commas right after the last one
    // divide by 1000 each.
    int scaleCommas = 0;
    {
        bool seenPlaceholder = false;
        for (size_t i = 0; i < pointAt; ++i) {
            Token::Kind k = tokens[i].kind;
            if (k == Token::Zero || k == Token::Hash) seenPlaceholder = true;
            // Commas ahead of the first placeholder have no effect.
            if (k != Token::Comma || !seenPlaceholder) continue;
            // In "#,0" the comma stands before the last integer placeholder and turns grouping on;
            // in "0," it stands after it and divides by 1000.
            if (static_cast<int>(i) < lastIntPlaceholderToken) grouping = true;
            else ++scaleCommas;
        }
    }
    int percents = 0;
    for (const Token& t : tokens) percents += t.kind == Token::Percent ? 1 : 0;
    // Scaling just moves the point, by two places for each percent sign and back three for each
    // scaling comma. It precedes rounding so that the right digit is judged: 0.256 with "0%"
    // becomes 25.6 and then 26%. Zero is skipped to keep its intDigits at 0.
    if (!d.digits.empty()) d.intDigits += 2 * percents - 3 * scaleCommas;

    RoundTo(d, fracPlaceholders);
    // For "#,0.0" there are two integer placeholders with the '0' second, so at least one digit is
    // shown. With "#" alone the minimum is 0, and a zero value prints no digit.
    int minInt = firstZero < 0 ? 0 : intPlaceholders - firstZero;
    std::string ip = IntegerDigits(d);
    if (static_cast<int>(ip.size()) < minInt) ip.insert(0, static_cast<size_t>(minInt) - ip.size(), '0');
    // Digits after the point: up to the last '0' placeholder, and further while non-zero.
    int fracShown = lastFracZero + 1;
    // With "0.##", 1.05 shows two decimals, 1.5 shows one and 2 shows none.
    for (int i = 0; i < fracPlaceholders; ++i) {
        if (DigitAt(d, static_cast<long>(d.intDigits) + i) != '0') fracShown = std::max(fracShown, i + 1);
    }

    std::string out;
    // The sign goes ahead of the whole output, including any literal prefix, and is left out when
    // the rounded value is zero.
    if (d.negative && !d.digits.empty()) out.push_back('-');
    int ipLen = static_cast<int>(ip.size());
    int intSeen = 0;
    int fracSeen = 0;
    auto emitIntDigit = [&](int index) {  // index from the left of ip
        out.push_back(ip[static_cast<size_t>(index)]);
        // Counted over the zero-padded integer text, so padding zeros are grouped as well.
        int left = ipLen - 1 - index;
        if (grouping && left > 0 && left % 3 == 0) out.push_back(',');
    };
    for (size_t i = 0; i < tokens.size(); ++i) {
        const Token& t = tokens[i];
        switch (t.kind) {
            case Token::Zero:
            case Token::Hash:
                if (i < pointAt) {
                    // Digits in excess of the placeholders are all written at the first one: 12345
                    // with "00-00" gives "123-45".
                    if (intSeen == 0) {
                        for (int k = 0; k < ipLen - intPlaceholders; ++k) emitIntDigit(k);
                    }
                    // Placeholders are matched to digits from the right, so the last one takes the
                    // units. One that has no digit prints nothing.
                    int fromRight = intPlaceholders - 1 - intSeen;
                    if (fromRight < ipLen) emitIntDigit(ipLen - 1 - fromRight);
                    ++intSeen;
                } else {
                    if (fracSeen < fracShown) out.push_back(DigitAt(d, static_cast<long>(d.intDigits) + fracSeen));
                    ++fracSeen;
                }
                break;
            case Token::Point:
                // The point disappears when no decimals follow, and later points in the format
                // print nothing.
                if (i == pointAt && fracShown > 0) out.push_back('.');
                break;
            case Token::Comma: break;
            case Token::Percent: out.push_back('%'); break;
            case Token::Literal: out += t.text; break;
        }
    }
    return out;
}

// A standard format is a letter and at most two digits.
struct Standard {
    char letter;
    int precision;  // -1 when not given
};

// Returns nullopt for text that is not a standard format, which sends it to CustomText. "N0" gives
// letter N and precision 0, while "0.0" or a letter with three digits is custom.
std::optional<Standard> ParseStandard(std::string_view fmt) {
    if (fmt.empty()) return Standard{'G', -1};
    char c = fmt[0];
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return std::nullopt;
    std::string_view rest = fmt.substr(1);
    if (rest.size() > 2) return std::nullopt;
    int precision = -1;
    if (!rest.empty()) {
        precision = 0;
        for (char r : rest) {
            if (r < '0' || r > '9') return std::nullopt;
            precision = precision * 10 + (r - '0');
        }
    }
    // Folds the letter so that "n0" and "N0" select the same case in FormatDecimal.
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return Standard{c, precision};
}

std::string Quote(std::string_view s) { return "\"" + std::string(s) + "\""; }

// Shared by every input type; `shortestPrecision` picks the "1E+20" threshold (integers never
// switch to it).
std::string FormatDecimal(const Decimal& d, bool isInteger, int shortestPrecision, std::string_view fmt) {
    std::optional<Standard> st = ParseStandard(fmt);
    if (!st) return CustomText(d, fmt);
    switch (st->letter) {
        case 'N': return FixedText(d, ClampDecimals(st->precision < 0 ? 2 : st->precision), true);
        case 'F': return FixedText(d, ClampDecimals(st->precision < 0 ? 2 : st->precision), false);
        case 'D': {
            if (!isInteger) {
                Log::Warning("Format " + Quote(fmt) + " is for integers; the value is rounded to a whole number");
            }
            Decimal r = d;
            // Changes nothing for integers, which have no fraction digits.
            RoundTo(r, 0);
            std::string ip = IntegerDigits(r);
            int width = st->precision < 0 ? 1 : st->precision;
            // The default width of 1 turns the empty digits of zero into "0". The sign is added
            // outside the width, so -42 with "D5" gives "-00042".
            if (static_cast<int>(ip.size()) < width) ip.insert(0, static_cast<size_t>(width) - ip.size(), '0');
            return (r.negative && !r.digits.empty() ? "-" : "") + ip;
        }
        case 'G':
        case 'R':
            // Precision only ever shortens: 1234.5 with "G3" is cut to 123 and, with scale 4 above
            // 3, prints as "1.23E+03". A number with fewer digits takes the ordinary path below.
            if (st->precision > 0 && st->letter == 'G' && static_cast<int>(d.digits.size()) > st->precision) {
                Decimal r = d;
                RoundTo(r, st->precision - r.intDigits);
                return ShortestText(r, st->precision);
            }
            // For integers the threshold is their own digit count, so the scale cannot exceed it;
            // the lower bound of 1 covers zero, whose intDigits is 0.
            return ShortestText(d, isInteger ? std::max(d.intDigits, 1) : shortestPrecision);
        default:
            Log::Warning("Unsupported number format " + Quote(fmt) + "; the shortest form is shown");
            return ShortestText(d, isInteger ? std::max(d.intDigits, 1) : shortestPrecision);
    }
}

}  // namespace

std::string ToStringN(double v, int decimals) {
    if (auto s = NonFinite(v)) return *s;
    return FixedText(FromFloating(v), ClampDecimals(decimals), true);
}
// A separate overload, so the value reaches FromFloating as a float and keeps its short digits.
std::string ToStringN(float v, int decimals) {
    if (auto s = NonFinite(v)) return *s;
    return FixedText(FromFloating(v), ClampDecimals(decimals), true);
}
std::string ToStringN(int64_t v, int decimals) { return FixedText(FromSigned(v), ClampDecimals(decimals), true); }
std::string ToStringN(uint64_t v, int decimals) {
    return FixedText(FromUnsigned(v, false), ClampDecimals(decimals), true);
}

namespace {
// Whole numbers (every hit's damage) without the digit string: below 2^(mantissa bits), every
// x.5 is a value of the type, so the shortest digits and the value itself lie on the same side of
// it and rounding either half away from zero gives the same whole number.
template <class F>
std::optional<std::string> WholeNumber(F v, int decimals) {
    // This is 2^52 for double and 2^23 for float, which also keeps the int64_t cast below well
    // within range.
    constexpr F kExactHalves = static_cast<F>(uint64_t{1} << (std::numeric_limits<F>::digits - 1));
    // Any other count of decimals, or a larger value, returns nullopt and the caller continues
    // with FixedText.
    if (decimals != 0 || !(std::fabs(v) < kExactHalves)) return std::nullopt;
    char buf[24];
    // std::round takes halves away from zero just as RoundTo does, and the integer cast drops a
    // negative zero, so -0.4 prints "0" on both paths.
    const auto res = std::to_chars(buf, buf + sizeof buf, static_cast<int64_t>(std::round(v)));
    return std::string(buf, res.ptr);
}
}  // namespace

std::string ToStringF(double v, int decimals) {
    // NonFinite must stay ahead of WholeNumber, whose nullopt would pass an infinity on to the
    // digit parser.
    if (auto s = NonFinite(v)) return *s;
    if (auto s = WholeNumber(v, decimals)) return *s;
    return FixedText(FromFloating(v), ClampDecimals(decimals), false);
}
std::string ToStringF(float v, int decimals) {
    if (auto s = NonFinite(v)) return *s;
    if (auto s = WholeNumber(v, decimals)) return *s;
    return FixedText(FromFloating(v), ClampDecimals(decimals), false);
}
std::string ToStringF(int64_t v, int decimals) { return FixedText(FromSigned(v), ClampDecimals(decimals), false); }
std::string ToStringF(uint64_t v, int decimals) {
    return FixedText(FromUnsigned(v, false), ClampDecimals(decimals), false);
}

std::string ToStringDefault(double v) {
    if (auto s = NonFinite(v)) return *s;
    return ShortestText(FromFloating(v), kDoublePrecision);
}
std::string ToStringDefault(float v) {
    if (auto s = NonFinite(v)) return *s;
    return ShortestText(FromFloating(v), kFloatPrecision);
}

namespace format_detail {

std::string FormatNumber(double v, std::string_view fmt) {
    if (auto s = NonFinite(v)) return *s;
    return FormatDecimal(FromFloating(v), false, kDoublePrecision, fmt);
}
std::string FormatNumber(float v, std::string_view fmt) {
    if (auto s = NonFinite(v)) return *s;
    return FormatDecimal(FromFloating(v), false, kFloatPrecision, fmt);
}
std::string FormatNumber(int64_t v, std::string_view fmt) {
    // The 0 is a placeholder argument, because FormatDecimal derives the threshold for integers
    // from their digits.
    return FormatDecimal(FromSigned(v), true, 0, fmt);
}
std::string FormatNumber(uint64_t v, std::string_view fmt) {
    return FormatDecimal(FromUnsigned(v, false), true, 0, fmt);
}

namespace {

size_t CodePoints(std::string_view s) {
    size_t n = 0;
    // Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), so a two-byte letter
    // counts once. Combining marks count separately.
    for (unsigned char c : s) n += (c & 0xC0) != 0x80 ? 1 : 0;
    return n;
}

std::string ArgText(const Arg& a, std::string_view fmt) {
    switch (a.kind) {
        // With no format std::to_string gives the same text as the general form without building a
        // Decimal.
        case Arg::Kind::Int: return fmt.empty() ? std::to_string(a.i) : FormatNumber(a.i, fmt);
        case Arg::Kind::UInt: return fmt.empty() ? std::to_string(a.u) : FormatNumber(a.u, fmt);
        case Arg::Kind::Float: return fmt.empty() ? ToStringDefault(a.f) : FormatNumber(a.f, fmt);
        case Arg::Kind::Double: return fmt.empty() ? ToStringDefault(a.d) : FormatNumber(a.d, fmt);
        // Booleans and text ignore the format part.
        case Arg::Kind::Bool: return a.b ? "True" : "False";
        case Arg::Kind::Text: return std::string(a.text);
    }
    return {};
}

}  // namespace

// Scans the pattern once from left to right. Doubled braces become single ones, and a placeholder
// that cannot be filled is copied unchanged, so a faulty pattern remains visible in the output.
std::string FormatArgs(std::string_view pattern, const Arg* args, size_t count) {
    std::string out;
    out.reserve(pattern.size() + 16);
    auto problem = [&](const std::string& what) {
        Log::Warning("Format: " + what + " in " + Quote(pattern));
    };
    size_t i = 0;
    while (i < pattern.size()) {
        char c = pattern[i];
        if (c == '}') {
            if (i + 1 < pattern.size() && pattern[i + 1] == '}') {
                out.push_back('}');
                i += 2;
            } else {
                problem("a lone '}'");
                out.push_back('}');
                ++i;
            }
            continue;
        }
        if (c != '{') {
            out.push_back(c);
            ++i;
            continue;
        }
        // Tested before the search for a closing brace, otherwise "{{" would be taken as the start
        // of a placeholder.
        if (i + 1 < pattern.size() && pattern[i + 1] == '{') {
            out.push_back('{');
            i += 2;
            continue;
        }
        // The first '}' ends the placeholder, so a format part cannot contain one, even in quotes.
        size_t close = pattern.find('}', i + 1);
        if (close == std::string_view::npos) {
            problem("a '{' without '}'");
            out.append(pattern.substr(i));
            break;
        }
        std::string_view item = pattern.substr(i + 1, close - i - 1);  // "0,-5:N0"
        std::string_view whole = pattern.substr(i, close - i + 1);
        // Moves past the placeholder now, so the error branches below can simply continue.
        i = close + 1;

        std::string_view fmt;
        // The format is split off before the comma is looked for; otherwise the comma in "{0:#,0}"
        // would be taken as an alignment.
        size_t colon = item.find(':');
        if (colon != std::string_view::npos) {
            fmt = item.substr(colon + 1);
            item = item.substr(0, colon);
        }
        std::string_view align;
        size_t comma = item.find(',');
        if (comma != std::string_view::npos) {
            align = item.substr(comma + 1);
            item = item.substr(0, comma);
        }
        auto trim = [](std::string_view s) {
            while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
            while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
            return s;
        };
        // Spaces are dropped around the index and the alignment only; in the format part they are
        // kept and can be literal output.
        item = trim(item);
        align = trim(align);
        size_t index = 0;
        auto r = std::from_chars(item.data(), item.data() + item.size(), index);
        // The end pointer must reach the end of the text, so "0x" is refused; a minus sign fails
        // too because index is unsigned.
        bool indexOk = !item.empty() && r.ec == std::errc() && r.ptr == item.data() + item.size();
        long width = 0;
        bool alignOk = true;
        if (comma != std::string_view::npos) {
            auto ar = std::from_chars(align.data(), align.data() + align.size(), width);
            // "{0,}" is malformed: a comma requires a number after it.
            alignOk = !align.empty() && ar.ec == std::errc() && ar.ptr == align.data() + align.size();
        }
        if (!indexOk || !alignOk) {
            problem("a malformed placeholder " + std::string(whole));
            out.append(whole);
            continue;
        }
        if (index >= count) {
            problem("no argument for " + std::string(whole));
            out.append(whole);
            continue;
        }
        std::string text = ArgText(args[index], fmt);
        // Width is measured in code points, so padding does not come up short for text with
        // multi-byte letters.
        size_t len = CodePoints(text);
        size_t w = static_cast<size_t>(width < 0 ? -width : width);
        if (len < w) {
            // A positive width aligns right and a negative one left: "ab" with "{0,-5}" gets three
            // spaces after it. Text longer than the width is written in full.
            if (width > 0) out.append(w - len, ' ');
            out += text;
            if (width < 0) out.append(w - len, ' ');
        } else {
            out += text;
        }
    }
    return out;
}

}  // namespace format_detail

}  // namespace engine
