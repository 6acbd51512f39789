// Decimal text of reals: the shortest digits that read back to the same value, laid out in
// plain notation while that stays short and in exponent notation beyond.
#include <charconv>
#include <cmath>
#include <cstdint>

#include "common/json/json.hpp"

namespace quill::json {

namespace {

struct Digits {
  bool negative = false;
  char digits[32]{};
  int n = 0;  // number of digits
  int kk = 0; // value = 0.digits x 10^kk
};

template <class F>
Digits shortest(F v) {
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
  Digits d;
  const char* p = buf;
  if (*p == '-') {
    d.negative = true;
    ++p;
  }
  while (p < r.ptr && *p != 'e') {
    if (*p != '.') d.digits[d.n++] = *p;
    ++p;
  }
  ++p;  // 'e'
  const bool neg_exp = *p == '-';
  ++p;  // the exponent's sign
  int e = 0;
  for (; p < r.ptr; ++p) e = e * 10 + (*p - '0');
  d.kk = (neg_exp ? -e : e) + 1;
  return d;
}

void append_zeros(std::string& out, int count) { out.append(static_cast<std::size_t>(count), '0'); }

void lay_out(std::string& out, const Digits& d, int max_plain) {
  if (d.negative) out.push_back('-');
  const int n = d.n;
  const int kk = d.kk;
  const int k = kk - n;
  if (k >= 0 && kk <= max_plain) {
    out.append(d.digits, static_cast<std::size_t>(n));
    append_zeros(out, k);
    out += ".0";
  } else if (kk > 0 && kk <= max_plain) {
    out.append(d.digits, static_cast<std::size_t>(kk));
    out.push_back('.');
    out.append(d.digits + kk, static_cast<std::size_t>(n - kk));
  } else if (kk > -5 && kk <= 0) {
    out += "0.";
    append_zeros(out, -kk);
    out.append(d.digits, static_cast<std::size_t>(n));
  } else {
    out.push_back(d.digits[0]);
    if (n > 1) {
      out.push_back('.');
      out.append(d.digits + 1, static_cast<std::size_t>(n - 1));
    }
    out.push_back('e');
    char buf[8];
    const auto r = std::to_chars(buf, buf + sizeof buf, kk - 1);
    out.append(buf, static_cast<std::size_t>(r.ptr - buf));
  }
}

}  // namespace

void append_real(std::string& out, double v) {
  if (!std::isfinite(v)) {
    out += "null";
    return;
  }
  // A whole number below 10^15 has its integer's digits as its shortest form and is laid out
  // plain, so its text is that integer and ".0" (counts, the usual case of many answers).
  if (const double magnitude = std::fabs(v); magnitude < 1e15 && std::trunc(v) == v) {
    char buf[24];
    char* p = buf;
    if (std::signbit(v)) *p++ = '-';
    p = std::to_chars(p, buf + sizeof buf, static_cast<std::uint64_t>(magnitude)).ptr;
    *p++ = '.';
    *p++ = '0';
    out.append(buf, static_cast<std::size_t>(p - buf));
    return;
  }
  lay_out(out, shortest(v), 16);
}

void append_real32(std::string& out, float v) {
  if (!std::isfinite(v)) {
    out += "null";
    return;
  }
  lay_out(out, shortest(v), 13);
}

std::string display_real(double v) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v < 0 ? "-inf" : "inf";
  const Digits d = shortest(v);
  std::string out;
  if (d.negative) out.push_back('-');
  const int k = d.kk - d.n;
  if (d.kk <= 0) {
    out += "0.";
    append_zeros(out, -d.kk);
    out.append(d.digits, static_cast<std::size_t>(d.n));
  } else if (k >= 0) {
    out.append(d.digits, static_cast<std::size_t>(d.n));
    append_zeros(out, k);
    out += ".0";
  } else {
    out.append(d.digits, static_cast<std::size_t>(d.kk));
    out.push_back('.');
    out.append(d.digits + d.kk, static_cast<std::size_t>(d.n - d.kk));
  }
  return out;
}

}  // namespace quill::json
