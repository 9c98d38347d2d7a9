#ifndef GAME_PERSISTENCE_SAVEFIELDTABLE_H
#define GAME_PERSISTENCE_SAVEFIELDTABLE_H

#include <cstdint>

#include "Game/Persistence/SaveField.h"

//! The save file's tags and the field kind each is read with.
namespace savetable
{
enum E_FIELD_KIND
{
	EFK_INT,
	EFK_INDEXED_INT,
	EFK_STRING,
	EFK_VEC3,
	EFK_AMMO,
	EFK_WEAPON,
	EFK_COUNT,
	EFK_UNKNOWN = -1
};
extern const char* const E_FIELD_KINDNames[EFK_COUNT];

constexpr std::int32_t kVersion = -1;
constexpr std::int32_t kCash = SaveField::makeTag("CASH");
constexpr std::int32_t kArmour = SaveField::makeTag("ARMR");
constexpr std::int32_t kPosition = SaveField::makeTag("PPOS");
constexpr std::int32_t kStat = SaveField::makeTag("STAT");
constexpr std::int32_t kOutfit = SaveField::makeTag("PCON");
constexpr std::int32_t kLimit = SaveField::makeTag("WLIM");
constexpr std::int32_t kMask = SaveField::makeTag("MMSK");
constexpr std::int32_t kRunningScript = SaveField::makeTag("RUSC");
constexpr std::int32_t kVariable = SaveField::makeTag("MINT");
constexpr std::int32_t kAmmo = SaveField::makeTag("AMMO");
constexpr std::int32_t kWeapon = SaveField::makeTag("WEPN");
constexpr std::int32_t kAchievement = SaveField::makeTag("ACHI");
constexpr std::int32_t kHidden = SaveField::makeTag("CCOL");
constexpr std::int32_t kBadge = SaveField::makeTag("BCOL");
constexpr std::int32_t kEnd = SaveField::makeTag("ENDX");
constexpr std::int32_t kIgnoredInt = SaveField::makeTag("RNSC");
constexpr std::int32_t kIgnoredText = SaveField::makeTag("USHP");

//! The tags of the one-time flags, in the order of Persistence::E_SAVE_FLAG.
extern const std::int32_t kFlagTags[11];

//! The kind a tag is read with; EFK_UNKNOWN for a tag the reader does not know.
E_FIELD_KIND kindOf(std::int32_t tag);
//! The flag a tag names, -1 for other tags.
int flagOf(std::int32_t tag);
} // namespace savetable

#endif
