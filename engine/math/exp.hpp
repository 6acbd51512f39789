#pragma once
// The engine's exp. Every weight and curve of the engine and the league rules goes through it,
// never through the C library's, whose result depends on the CPU it picks a variant for: this
// one gives the same bits on every x86-64 machine. Its bits are those the engine has always
// had (the library's fused multiply-add variant), so no stored game or figure changes.
namespace quill::math {

double exp(double x);

}  // namespace quill::math
