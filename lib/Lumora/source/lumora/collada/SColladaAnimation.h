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
namespace animation_track
{
class IAnimationTrack;
}

//! One output of an animation (28 bytes); of the first only the value type and components count.
struct SAnimationOutput
{
	std::uint8_t Unread[16];         // 0
	std::int32_t ValueType;          // 16: 1 bytes, 6 floats
	std::int32_t ComponentCount;     // 20
	std::uint32_t Unread2;           // 24
};

//! The component mask and vector size of component-wise channels.
struct SComponentSelection
{
	std::uint32_t ComponentMask;
	std::uint32_t VectorSize;
};

//! How an animation stores its keys: format 0 8-bit, 1 16-bit, 2 floats; the dequantisation
//! offsets at 8 and the rest belong to the animation layer.
struct SKeyStorage
{
	std::int32_t KeyFormat;          // 0
	std::uint32_t Unread;            // 4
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
	res::Ref32<animation_track::IAnimationTrack> Track; // 20 run-time: the animation-track object
	res::Ptr32<const SComponentSelection> Selection; // 24
	res::Ptr32<const SKeyStorage> KeyStorage;      // 28 null: float keys
};

//! An animation clip (12 bytes); all but the id belongs to the animation layer.
struct SAnimationClip
{
	res::String Id;                  // 0
	std::uint8_t Unread[8];          // 4
};

//! One animation segment (24 bytes): times in milliseconds.
struct SAnimationSegment
{
	std::int32_t Start;              // 0
	std::int32_t End;                // 4
	std::uint8_t Unread[16];         // 8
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

static_assert(sizeof(SAnimationOutput) == 28 && offsetof(SAnimationOutput, ValueType) == 16, "animation output layout");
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
