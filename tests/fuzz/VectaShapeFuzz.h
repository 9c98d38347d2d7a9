#ifndef KESTRANE_FUZZ_VECTASHAPEFUZZ_H
#define KESTRANE_FUZZ_VECTASHAPEFUZZ_H

// The input layout of the shape target, shared with its seed writer: the first byte picks what
// the rest is, the body of a shape or morph tag after its id, or a shape's mesh cache record.

#include <cstdint>

namespace vecta_fuzz
{

//! The tag codes the first byte selects (modulo the count); the last entry is the cache record.
constexpr int kShapeInputs[] = {2, 22, 32, 83, 46, 84, 0};
constexpr int kShapeInputCount = sizeof(kShapeInputs) / sizeof(kShapeInputs[0]);
constexpr int kCacheRecordInput = kShapeInputCount - 1;

} // namespace vecta_fuzz

#endif
