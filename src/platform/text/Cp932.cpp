// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Shift-JIS (code page 932) to and from UTF-8.
#include "platform/text/Cp932.h"

#include <iconv.h>

#include <cerrno>
#include <stdexcept>

namespace tuvo::text {
namespace {

// One conversion descriptor per direction and thread; opening one costs far more than using it.
class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {
    if (cd_ == reinterpret_cast<iconv_t>(-1)) {
      throw std::runtime_error(std::string("iconv cannot convert from ") + from + " to " + to);
    }
  }
  ~Converter() { iconv_close(cd_); }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  iconv_t get() {
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);  // back to the initial state
    return cd_;
  }

 private:
  iconv_t cd_;
};

iconv_t decoder() {
  thread_local Converter converter("UTF-8", "CP932");
  return converter.get();
}

iconv_t encoder() {
  thread_local Converter converter("CP932", "UTF-8");
  return converter.get();
}

// Decodes the UTF-8 character at the front of text (the text is valid UTF-8 from the caller).
char32_t firstCodePoint(std::string_view text) {
  if (text.empty()) return 0;
  auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  unsigned char lead = byte(0);
  if (lead < 0x80) return lead;
  int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : 1;
  char32_t value = lead & (0x3F >> extra);
  for (int i = 1; i <= extra && static_cast<std::size_t>(i) < text.size(); ++i) {
    value = (value << 6) | (byte(i) & 0x3F);
  }
  return value;
}

}  // namespace

namespace {

// Runs the whole input through cd into out. At a sequence it cannot convert it asks
// onInvalid, with what is left of the input; false stops the conversion there.
template <typename OnInvalid>
bool convert(iconv_t cd, std::string_view input, std::string& out, OnInvalid onInvalid) {
  char* in = const_cast<char*>(input.data());
  std::size_t inLeft = input.size();
  char buffer[256];
  while (inLeft > 0) {
    char* outPtr = buffer;
    std::size_t outLeft = sizeof buffer;
    std::size_t rc = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
    out.append(buffer, static_cast<std::size_t>(outPtr - buffer));
    if (rc == static_cast<std::size_t>(-1) && errno != E2BIG) {
      if (!onInvalid(in, inLeft)) return false;
      iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
  }
  return true;
}

}  // namespace

std::string toUtf8(std::string_view cp932) {
  std::string out;
  out.reserve(cp932.size() * 3 / 2 + 4);
  convert(decoder(), cp932, out, [&out](char*& in, std::size_t& inLeft) {
    // An undefined or cut-off sequence: show a replacement and go on after its first byte.
    out.append("\xEF\xBF\xBD");
    ++in;
    --inLeft;
    return true;
  });
  return out;
}

Encoded fromUtf8(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  char32_t offending = 0;
  bool whole = convert(encoder(), utf8, out, [&offending](char*& in, std::size_t& inLeft) {
    offending = firstCodePoint(std::string_view(in, inLeft));
    return false;
  });
  if (!whole) return Encoded{std::nullopt, offending};
  return Encoded{std::move(out), 0};
}

std::string literal(std::string_view utf8) {
  Encoded encoded = fromUtf8(utf8);
  if (!encoded) {
    throw std::logic_error("literal not representable in code page 932: " + std::string(utf8));
  }
  return std::move(*encoded.bytes);
}

const std::string& absentMarker() {
  return SJIS("(未登録)");
}

}  // namespace tuvo::text
