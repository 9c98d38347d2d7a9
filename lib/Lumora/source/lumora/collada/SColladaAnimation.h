#ifndef LUMORA_COLLADA_SCOLLADAANIMATION_H
#define LUMORA_COLLADA_SCOLLADAANIMATION_H

// Container records of animations, clips, segments and events, as far as the collada layer reads
// them (the rest belongs to the animation layer). Offsets are those of the file format.

#include <cstddef>
#include <cstdint>

#include "resTypes.h"

namespace lumora
{
namespace collada
{
class CAnimationTrackEx;

//! One sampler of an animation (28 bytes): how its keys are timed and where its arrays lie in the
//! animation data block. The value type and components count describe the key values.
struct SAnimationOutput
{
	std::uint32_t Interpolation;     // 0: 0 holds keys, anything else interpolates
	std::int32_t KeyTimeFormat;      // 4: 1 8-bit frames, 3 16-bit frames, 4 32-bit milliseconds
	std::uint32_t Unread;            // 8
	std::uint32_t KeyTimeArray;      // 12 index of the key-time array in the data block
	std::int32_t ValueType;          // 16: 1 bytes, 6 floats
	std::int32_t ComponentCount;     // 20
	std::uint32_t ValueArray;        // 24 index of the key-value array in the data block
};

//! The default-value record: the component mask and vector size of component-wise channels, and
//! the rest value laid out as the track's value.
struct SComponentSelection
{
	std::uint32_t ComponentMask;     // 0
	std::uint32_t VectorSize;        // 4
	res::Ptr32<const void> Value;    // 8 the default value bytes
};

//! How an animation stores its keys: format 0 8-bit, 1 16-bit, 2 floats; the dequantisation
//! scales and offsets, one float per stored component.
struct SKeyStorage
{
	std::int32_t KeyFormat;          // 0
	res::Ptr32<const float> Scales;  // 4
	res::Ptr32<const float> Offsets; // 8
};

//! One channel of an animation (16 bytes).
struct SChannel
{
	//! What a channel drives: 1-4 node position (X, Y, Z), 5-9 rotation, 10-13 scale, 14 morph
	//! weight, 16 light colour, 20 visibility, 28-46 other parameters, 62 material parameter, 63-67
	//! texture transform; 256 stands for the texture-transform group in lookups.
	using Type = std::int32_t;
	std::uint32_t Unread;            // 0
	res::String Target;              // 4 target id
	Type ChannelType;                // 8
	std::uint32_t SubTarget;         // 12 first byte an index, or a string pointer for named matches
};

//! An animation (32 bytes).
struct SAnimation
{
	res::String Id;                                // 0
	std::uint32_t Unread;                          // 4
	res::Ptr32<const SAnimationOutput> Outputs;    // 8
	std::int32_t ChannelCount;                     // 12
	res::Ptr32<SChannel> Channels;                 // 16
	res::Ref32<CAnimationTrackEx> Track;          // 20 run-time: the shared track object
	res::Ptr32<const SComponentSelection> Selection; // 24 the default-value record
	res::Ptr32<const SKeyStorage> KeyStorage;      // 28 null: float keys
};

//! An animation clip (12 bytes): a named range of the container's time line.
struct SAnimationClip
{
	res::String Id;                  // 0
	std::int32_t Start;              // 4 ms
	std::int32_t End;                // 8 ms
};

//! One animation segment (24 bytes): times in milliseconds, and where its animation data block
//! lies (resident: the data pointer; streamed: the file offset and size).
struct SAnimationSegment
{
	std::int32_t Start;              // 0
	std::int32_t End;                // 4
	std::uint32_t DataCount;         // 8
	std::uint32_t FileOffset;        // 12
	std::uint32_t Size;              // 16 bytes of the data block
	res::Ptr32<const std::uint8_t> Data; // 20 the resident data block, null when streamed
};

//! The root's segment table.
struct SAnimationSegments
{
	res::vector<SAnimationSegment> Segments; // 0 count, 4 pointer
};

//! The event names of one key (8 bytes).
struct SEventList
{
	std::int32_t NameCount;          // 0
	res::Ptr32<const res::String> Names; // 4
};

//! The root's event track (24 bytes).
struct SEventTrack
{
	std::int32_t KeyFormat;          // 0: 1 8-bit frames, 3 16-bit frames, 4 32-bit milliseconds
	std::uint32_t Unread;            // 4
	std::int32_t KeyCount;           // 8
	res::Ptr32<const void> KeyTimes; // 12
	std::uint32_t Unread2;           // 16
	res::Ptr32<const SEventList> Events; // 20 one list per key
};

static_assert(sizeof(SAnimationOutput) == 28 && offsetof(SAnimationOutput, KeyTimeFormat) == 4 &&
				  offsetof(SAnimationOutput, KeyTimeArray) == 12 && offsetof(SAnimationOutput, ValueType) == 16 &&
				  offsetof(SAnimationOutput, ValueArray) == 24,
			  "animation output layout");
static_assert(sizeof(SComponentSelection) == 12 && sizeof(SKeyStorage) == 12, "default and key storage layout");
static_assert(sizeof(SChannel) == 16 && offsetof(SChannel, ChannelType) == 8, "channel layout");
static_assert(sizeof(SAnimation) == 32 && offsetof(SAnimation, Outputs) == 8 && offsetof(SAnimation, ChannelCount) == 12 &&
				  offsetof(SAnimation, Channels) == 16 && offsetof(SAnimation, Track) == 20 &&
				  offsetof(SAnimation, Selection) == 24 && offsetof(SAnimation, KeyStorage) == 28,
			  "animation layout");
static_assert(sizeof(SAnimationClip) == 12, "clip layout");
static_assert(sizeof(SAnimationSegment) == 24, "segment layout");
static_assert(sizeof(SEventList) == 8, "event list layout");
static_assert(sizeof(SEventTrack) == 24 && offsetof(SEventTrack, KeyCount) == 8 && offsetof(SEventTrack, KeyTimes) == 12 &&
				  offsetof(SEventTrack, Events) == 20,
			  "event track layout");

} // namespace collada
} // namespace lumora

#endif
