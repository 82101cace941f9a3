// Floating-point std::from_chars/to_chars for the browser build's C++ library, on the C library's
// strtod and snprintf. from_chars takes only the standard's syntax (no leading space, '+' or hex
// prefix, which strtod would accept), so a text the desktop refuses is refused here too.

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// word must be in lower case, as only the text's letters are lowered. The length is checked first,
// so nothing at or past last is read.
bool StartsWithNoCase(const char* at, const char* last, const char* word) {
  const std::size_t n = std::strlen(word);
  if (static_cast<std::size_t>(last - at) < n) return false;
  for (std::size_t i = 0; i < n; ++i) {
    if (std::tolower(static_cast<unsigned char>(at[i])) != word[i]) return false;
  }
  return true;
}

// The end of the longest prefix that the standard's syntax reads as a number, or first.
const char* ScanNumber(const char* first, const char* last, std::chars_format format) {
  const char* at = first;
  if (at != last && *at == '-') ++at;
  // The longer word is tried first; otherwise "infinity" would match "inf" and end after three
  // letters.
  if (StartsWithNoCase(at, last, "infinity")) return at + 8;
  if (StartsWithNoCase(at, last, "inf")) return at + 3;
  if (StartsWithNoCase(at, last, "nan")) {
    at += 3;
    if (at != last && *at == '(') {
      const char* close = at + 1;
      while (close != last && (std::isalnum(static_cast<unsigned char>(*close)) || *close == '_')) ++close;
      // The bracketed part counts only when it is closed: "nan(12)" is taken whole, while "nan(12"
      // ends after "nan".
      if (close != last && *close == ')') at = close + 1;
    }
    return at;
  }
  const char* digits = at;
  while (at != last && IsDigit(*at)) ++at;
  bool hasDigits = at != digits;
  if (at != last && *at == '.') {
    const char* fraction = at + 1;
    const char* end = fraction;
    while (end != last && IsDigit(*end)) ++end;
    // A point belongs to the number only with a digit on at least one side, so "5." and ".5" are
    // taken whole and "." alone is no number.
    if (hasDigits || end != fraction) {
      hasDigits = true;
      at = end;
    }
  }
  if (!hasDigits) return first;
  // In fixed format "1e5" ends after the 1.
  const bool takesExponent = format != std::chars_format::fixed;
  if (takesExponent && at != last && (*at == 'e' || *at == 'E')) {
    const char* exponent = at + 1;
    if (exponent != last && (*exponent == '+' || *exponent == '-')) ++exponent;
    const char* end = exponent;
    while (end != last && IsDigit(*end)) ++end;
    // An exponent without digits is left unread: "2e+" ends after the 2, or is no number at all in
    // scientific format.
    if (end != exponent) return end;
  }
  if (format == std::chars_format::scientific) return first;  // scientific needs its exponent
  return at;
}

template <typename T, typename Parse>
std::from_chars_result FromChars(const char* first, const char* last, T& value, std::chars_format format, Parse parse) {
  const char* end = ScanNumber(first, last, format);
  if (end == first) return {first, std::errc::invalid_argument};
  // The caller's range need not end in a null, which strtod and strtof need. The copy also keeps
  // them from reading beyond what ScanNumber accepted.
  const std::string text(first, end);
  // The parser sets errno on a range error but does not clear it on success, so an old ERANGE
  // would look like a failure.
  errno = 0;
  char* stop = nullptr;
  const T parsed = parse(text.c_str(), &stop);
  // value is left untouched on both kinds of error; here the result still points past the number,
  // so the caller can skip it.
  if (errno == ERANGE) return {end, std::errc::result_out_of_range};
  value = parsed;
  return {end, std::errc()};
}

template <typename T, typename Parse>
std::to_chars_result ToChars(char* first, char* last, T value, int maxDigits, Parse parse) {
  char text[512];
  if (std::isnan(value)) {
    std::snprintf(text, sizeof text, "%s", std::signbit(value) ? "-nan" : "nan");
  } else if (std::isinf(value)) {
    std::snprintf(text, sizeof text, "%s", value < 0 ? "-inf" : "inf");
  } else {
    // The fewest significant digits that read back exactly.
    int digits = 1;
    char scientific[64];
    // The callers' limits, 9 digits for float and 17 for double, are enough for any finite value
    // to read back exactly, so the loop ends at the break.
    for (; digits <= maxDigits; ++digits) {
      std::snprintf(scientific, sizeof scientific, "%.*e", digits - 1, static_cast<double>(value));
      if (parse(scientific, nullptr) == value) break;
    }
    const char* e = std::strchr(scientific, 'e');
    const int exponent = e != nullptr ? std::atoi(e + 1) : 0;
    // The decimals that show the same digits in plain form: 1234.5 is "1.2345e+03" with 5 digits
    // and exponent 3, so 5 - 1 - 3 = 1 decimal. Large values need none.
    const int decimals = digits - 1 - exponent > 0 ? digits - 1 - exponent : 0;
    // Room for the longest plain forms of a double: 309 digits before the point, or somewhat over
    // 320 after it, with a sign.
    char fixed[400];
    std::snprintf(fixed, sizeof fixed, "%.*f", decimals, static_cast<double>(value));
    // Plain form for scientific: "1e+21", not "1.e+21"; ties go to fixed.
    std::snprintf(text, sizeof text, "%s", std::strlen(fixed) <= std::strlen(scientific) ? fixed : scientific);
  }
  const std::size_t length = std::strlen(text);
  // Nothing is written unless the whole text fits. No null is added, so the caller must use the
  // returned end.
  if (static_cast<std::size_t>(last - first) < length) return {last, std::errc::value_too_large};
  std::memcpy(first, text, length);
  return {first + length, std::errc()};
}

}  // namespace

namespace std {

from_chars_result from_chars(const char* first, const char* last, float& value, chars_format format) {
  // strtof rounds straight to float; going through a double would round twice and could miss the
  // nearest float.
  return FromChars(first, last, value, format, [](const char* s, char** e) { return std::strtof(s, e); });
}

from_chars_result from_chars(const char* first, const char* last, double& value, chars_format format) {
  return FromChars(first, last, value, format, [](const char* s, char** e) { return std::strtod(s, e); });
}

to_chars_result to_chars(char* first, char* last, float value) {
  return ToChars(first, last, value, 9, [](const char* s, char** e) { return std::strtof(s, e); });
}

to_chars_result to_chars(char* first, char* last, double value) {
  return ToChars(first, last, value, 17, [](const char* s, char** e) { return std::strtod(s, e); });
}

}  // namespace std
