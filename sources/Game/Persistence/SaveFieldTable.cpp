/*
 * Decides how a tag's payload is read: kindOf asks flagOf first, then a switch over the remaining
 * tags.
 */
#include "Game/Persistence/SaveFieldTable.h"

namespace savetable
{
// Indexed by E_FIELD_KIND and in its order; EFK_UNKNOWN is -1 and has no name here.
const char* const E_FIELD_KINDNames[EFK_COUNT] = {"Int", "IndexedInt", "String", "Vec3", "Ammo", "Weapon"};

// A tag's position is the index flagOf returns, so reordering changes which flag a saved tag
// names.
const std::int32_t kFlagTags[11] = {
	SaveField::makeTag("TCON"), SaveField::makeTag("TWAN"), SaveField::makeTag("CDIE"), SaveField::makeTag("CBUS"),
	SaveField::makeTag("CFAL"), SaveField::makeTag("TWEP"), SaveField::makeTag("TSAV"), SaveField::makeTag("TCAM"),
	SaveField::makeTag("TSNI"), SaveField::makeTag("TMOT"), SaveField::makeTag("THEL")};

int flagOf(std::int32_t tag)
{
	for (int i = 0; i < 11; ++i)
		if (kFlagTags[i] == tag)
			return i;
	return -1;
}

E_FIELD_KIND kindOf(std::int32_t tag)
{
	if (flagOf(tag) >= 0)
		return EFK_INT;
	switch (tag)
	{
	case kVersion:
	case kCash:
	case kOutfit:
	case kLimit:
	case kAchievement:
	case kHidden:
	case kBadge:
	case kEnd:
	case kIgnoredInt:
		return EFK_INT;
	case kArmour:
	case kStat:
	case kMask:
	case kRunningScript:
	case kVariable:
		return EFK_INDEXED_INT;
	case kPosition:
		return EFK_VEC3;
	case kAmmo:
		return EFK_AMMO;
	case kWeapon:
		return EFK_WEAPON;
	case kIgnoredText:
		return EFK_STRING;
	default:
		return EFK_UNKNOWN;
	}
}
} // namespace savetable
