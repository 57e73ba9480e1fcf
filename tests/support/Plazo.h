#pragma once
// How long a test waits for a helper program (python3, pdftotext, zbarimg, openssl) to start,
// answer or end: long enough for a small, busy machine, where a slow program makes a test slower,
// not red.

namespace plazo {

inline constexpr int kProgramaMs = 240000;

} // namespace plazo
