#ifndef KESTRANE_TESTS_GAME_CHARACTERS_WEAPONUSERIG_H
#define KESTRANE_TESTS_GAME_CHARACTERS_WEAPONUSERIG_H

#include <memory>
#include <string>
#include <vector>

#include "game/animation/SkeletonRig.h"

namespace weaponuserig
{

using skeletonrig::SAnimation;

// The aim pose (1), the reload (121) and the shot (127) are upper-body clips as the weapon sets
// give them; the cover and saddle poses sit on the base layer. Animation p has clip p and
// description kDecoys + p; the decoy descriptions 0 to kDecoys - 1 carry other clips on the other
// layer, so code that takes a clip for a description (or the reverse) picks the wrong one.
inline const SAnimation kAnimations[] = {
	{83, true, 2},  {91, false, 3}, {6, false, 2},   {125, false, 2}, {169, false, 2}, {1, false, 3},
	{2, false, 2},  {121, false, 3}, {127, false, 3}, {85, false, 2},  {87, false, 2},  {86, true, 2},
	{134, true, 2}, {156, true, 2}, {159, true, 2},  {103, false, 2}, {3, true, 2},
};
inline constexpr int kAnimationCount = static_cast<int>(sizeof(kAnimations) / sizeof(kAnimations[0]));
inline constexpr int kDecoys = kAnimationCount;

inline int position(int id) { return skeletonrig::position(kAnimations, kAnimationCount, id); }
inline int clipOf(int id) { return position(id); }
inline int descriptionOf(int id) { return kDecoys + position(id); }

inline std::int32_t decoyKind(std::int32_t kind) { return kind == 3 ? 2 : 3; }
inline std::vector<animation_tables::SDescription> descriptions()
{
	return skeletonrig::descriptions(kAnimations, kAnimationCount, decoyKind);
}
inline animation_tables::SSet characterSet() { return skeletonrig::characterSet(kAnimations, kAnimationCount); }

//! A skeleton with one 1000 ms clip per animation of the set, loaded as shared database 0, the set's
//! tables as the animation manager's, and characters over it, each with its tree built.
struct Rig : skeletonrig::SharedRig
{
	Rig()
	  : SharedRig(skeletonrig::clips(kAnimations, kAnimationCount), animation_tables::descriptionFile(descriptions()),
	              animation_tables::setFile({characterSet()}))
	{
	}

	struct SBody
	{
		skeletonrig::SRootHold held;
		lumora::collada::CRootSceneNode*& root = held.node;
		std::unique_ptr<Character> character;
	};
	//! Binds a character (a plain one unless given) over a fresh copy of the skeleton; the rig keeps it.
	Character& add(std::unique_ptr<Character> who = nullptr)
	{
		bodies.push_back(std::make_unique<SBody>());
		SBody& body = *bodies.back();
		body.character = who != nullptr ? std::move(who) : std::make_unique<Character>();
		bind(body.held, *body.character, "hips", true);
		return *body.character;
	}

	std::vector<std::unique_ptr<SBody>> bodies;
};

} // namespace weaponuserig

#endif
