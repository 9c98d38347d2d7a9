#ifndef KESTRANE_TESTS_FUZZ_ANIMATIONSEGMENTFUZZ_H
#define KESTRANE_TESTS_FUZZ_ANIMATIONSEGMENTFUZZ_H

// The input of fuzz_animation_segment: a mode byte (bit 0: the record's file offset is the next
// word, else the block's real offset; bit 1: the record's size is the word after, else the
// block's length), the two words, then the segment's block bytes. The animations of the
// container read key times from array 0 and their values from array 1 + their index.

#include <cstdint>

namespace animationsegmentfuzz
{
constexpr std::size_t kHeaderSize = 9;
//! Channel types of the container's animations, one per track kind the database chooses.
constexpr std::int32_t kChannelTypes[] = {1, 2, 5, 6, 10, 14, 16, 20, 28, 33, 62, 63};
} // namespace animationsegmentfuzz

#endif
