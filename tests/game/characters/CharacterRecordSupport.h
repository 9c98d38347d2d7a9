/*
 * Builds the bytes of a character record for the loader tests. A test changes single fields of a
 * tail that starts with valid defaults, and the writer puts them behind a head in the order the
 * loader reads.
 */
#ifndef KESTRANE_TESTS_GAME_CHARACTERS_CHARACTERRECORDSUPPORT_H
#define KESTRANE_TESTS_GAME_CHARACTERS_CHARACTERRECORDSUPPORT_H

#include <cstdint>
#include <string>

#include "fixtures/LevelObjectWriter.h"
#include "fixtures/RecordWriter.h"

namespace charactertest
{
//! The character record after the head, in stream order.
struct SCharacterTail
{
	std::int32_t Unused0 = 0;
	std::int32_t AnimationSet = 0;
	std::int32_t Behaviour = 0;
	std::int32_t BurstLength = 400;
	std::int32_t BurstPause = 900;
	std::int32_t Money = 25;
	// The one field of variable length; the others take 4 bytes each.
	std::string Discarded = "unused";
	std::int32_t AiValue = 3;
	float SpreadInCover = 0.5f;
	std::int32_t Faction = 2;
	float FireRate = 1.5f;
	std::int32_t Stance = 1;
	float ViewHalfAngle = 40.0f;
	float HearingRadius = 300.0f;
	float ViewDistance = 2000.0f;
	float SpreadOutOfCover = 1.25f;
	std::int32_t Health = 80;
	std::int32_t Unused1 = 0;
	float FarRange = 0.9f;
	std::int32_t Unused2 = 0;
	float NearRange = 0.3f;
	std::int32_t Dialog = 12;
	std::int32_t Unused3 = 0;
	std::int32_t Unused4 = 0;
	// No sound row by default, so a record loads without a sound table.
	std::int32_t SoundRow = -1;
	std::int32_t Weapon = 4;
};

//! A type-8 record: the head, then the tail (cut to `keep` bytes when keep is not negative).
inline std::string characterRecord(level_object_writer::SHead head, const SCharacterTail& t, int keep = -1)
{
	// Overrides the type the caller gave; the head is a copy, so the caller's stays as it was.
	head.Type = 8;
	RecordWriter out;
	level_object_writer::writeHead(out, head);
	// The order of these calls is the format itself: swapping two fields of equal size would still
	// load, but with exchanged values.
	out.writeInt32(t.Unused0).writeInt32(t.AnimationSet).writeInt32(t.Behaviour).writeInt32(t.BurstLength);
	out.writeInt32(t.BurstPause).writeInt32(t.Money).writeString(t.Discarded);
	out.writeInt32(t.AiValue).writeFloat(t.SpreadInCover).writeInt32(t.Faction).writeFloat(t.FireRate);
	out.writeInt32(t.Stance).writeFloat(t.ViewHalfAngle);
	out.writeFloat(t.HearingRadius).writeFloat(t.ViewDistance).writeFloat(t.SpreadOutOfCover);
	out.writeInt32(t.Health).writeInt32(t.Unused1).writeFloat(t.FarRange).writeInt32(t.Unused2).writeFloat(t.NearRange);
	out.writeInt32(t.Dialog).writeInt32(t.Unused3).writeInt32(t.Unused4).writeInt32(t.SoundRow).writeInt32(t.Weapon);
	std::string bytes = out.bytes();
	// A keep of 0 gives an empty record; one at or above the full size changes nothing.
	if (keep >= 0 && keep < static_cast<int>(bytes.size()))
		bytes.resize(static_cast<std::size_t>(keep));
	return bytes;
}
} // namespace charactertest

#endif
