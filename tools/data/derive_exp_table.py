#!/usr/bin/env python3
"""Writes engine/math/exp_table.cpp: the 128 steps 2^(k/128) of the engine's exp, each as its
nearest double H[k] and the relative rest T[k] = 2^(k/128)/H[k] - 1 rounded to a double, both
computed with 300-bit arithmetic. The high word is stored with k/128 taken out of its exponent
so that adding k << 45 of the reduced argument restores it (see engine/math/exp.cpp).

Usage: python3 tools/data/derive_exp_table.py > engine/math/exp_table.cpp  (needs mpmath)
"""
import struct

import mpmath

mpmath.mp.prec = 300


def bits(d: float) -> int:
    return struct.unpack("<Q", struct.pack("<d", d))[0]


print("// Derived by tools/data/derive_exp_table.py; do not edit by hand.")
print('#include "engine/math/exp_table.hpp"')
print()
print("namespace quill::math {")
print()
print("const std::array<std::uint64_t, 2 * kExpSteps> kExpTable = {")
for k in range(128):
    exact = mpmath.power(2, mpmath.mpf(k) / 128)
    high = float(exact)
    rest = float(exact / mpmath.mpf(high) - 1)
    print(f"    0x{bits(rest):016x}ULL, 0x{(bits(high) - (k << 45)) % 2**64:016x}ULL,")
print("};")
print()
print("}  // namespace quill::math")
