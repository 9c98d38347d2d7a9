#ifndef GAME_ANIMATION_ANIMATIONMANAGER_H
#define GAME_ANIMATION_ANIMATIONMANAGER_H

#include <cstdint>
#include <vector>

#include "Game/Animation/AnimationDescription.h"
#include "Game/Animation/AnimationRequest.h"
#include "Game/Animation/AnimationSet.h"

//! The three set indices a weapon carries, in the weapon's field order.
struct SWeaponAnimationSets
{
	std::int32_t stanceSet = -1;
	std::int32_t standardSet = -1;
	std::int32_t coverSet = -1;
};

//! The animation descriptions and the animation sets, and the rules that lay sets over a
//! character's table and tell the layer kinds apart. A singleton made and loaded on first use.
//! Every index from the data is checked: a description, set or id outside its table is "no
//! animation" with a log line, never a read outside the tables.
class AnimationManager
{
public:
	static constexpr const char* kDescriptionFile = "./anim_ingame.cst.desc.gmap";
	static constexpr const char* kSetFile = "./AnimationSets.gmap";
	//! Laid under a weapon's cover set while the character is in cover.
	static constexpr int kCoverSet = 15;
	//! Laid over a character's own set when it is activated.
	static constexpr int kOverlaySet = 24;
	//! The character's cover state while it is in cover.
	static constexpr int kInCover = 2;

	//! The manager, made and loaded from the game's two files on first use.
	static AnimationManager* getInstance();
	//! Replaces the manager by one loaded from the given files (tools and tests).
	static AnimationManager* loadInstance(const char* descriptionFile, const char* setFile);
	//! Frees both tables and the manager.
	static void destroy();

	//! loadDescriptions and loadSets over the game's files.
	void load();
	//! Replaces the table; false (empty table, one log line) for a missing or damaged file.
	bool loadDescriptions(const char* fileName);
	bool loadSets(const char* fileName);

	int getDescriptionCount() const { return static_cast<int>(Descriptions.size()); }
	int getSetCount() const { return static_cast<int>(Sets.size()); }
	//! The record, or null (with a log line) outside the table.
	const AnimationDescription* getDescription(int index) const;
	const AnimationSet* getSet(int index) const;

	//! The entry of the id in a set or a character's table; -1 (with a log line) outside 0-170.
	static std::int32_t getAnimation(const AnimationSet& table, int id);
	//! Copies one entry; false when either id is outside 0-170.
	static bool setAnimation(AnimationSet& destination, int id, const AnimationSet& source, int sourceId);
	//! Every entry of the set that is not kNoEntry replaces the table's.
	static void overlaySet(AnimationSet& table, const AnimationSet& set);
	//! The same for a set of the table; false (table unchanged) for an index outside it.
	bool overlaySet(AnimationSet& table, int setIndex) const;

	//! The character's own set with set 24 laid over it.
	bool applyCharacterSets(AnimationSet& table, int ownSet) const;
	//! In cover: set 15, then the weapon's cover set; otherwise the own set, then the weapon's
	//! stance set at stance 1, else its standard set.
	bool applyWeaponSets(AnimationSet& table, int ownSet, const SWeaponAnimationSets& weapon, int coverState,
						 int stance) const;
	//! The vehicle's set laid over the table.
	bool applyVehicleSet(AnimationSet& table, int vehicleSet) const;

	//! The blend mode the tree hands its animators: 1 for a kind-1 or kind-4 base, 2 for a base
	//! id other than 3, 5, 123 and 164, 4 when the upper entry is the table's entry of id 80 or
	//! 79, else 8.
	int chooseBlendMode(const AnimationSet& table, const AnimationRequest& base, const AnimationRequest& upper) const;

	//! Kind 1 or 4. False for a negative or unknown index.
	bool isPrimaryKind(int description) const;
	//! Kind 3 or 5, and true for any negative index; false for an index past the table.
	bool isSecondaryKind(int description) const;
	bool isKind4(int description) const;
	bool isKind5(int description) const;
	//! The kind, or 0 (with a log line) for an index outside the table.
	std::int32_t getKind(int description) const;

	//! Base and upper ids whose upper clip follows the base clip's time.
	static bool isSyncedPair(int baseId, int upperId);
	//! False for the ids an unfinished animation is never replaced by.
	static bool isInterruptible(int id);

private:
	AnimationManager() = default;
	static AnimationManager*& instance();

	std::vector<AnimationDescription> Descriptions;
	std::vector<AnimationSet> Sets;
};

#endif
