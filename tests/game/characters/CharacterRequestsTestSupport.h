#ifndef KESTRANE_TESTS_GAME_CHARACTERS_CHARACTERREQUESTSTESTSUPPORT_H
#define KESTRANE_TESTS_GAME_CHARACTERS_CHARACTERREQUESTSTESTSUPPORT_H

#include <memory>
#include <string>
#include <vector>

#include "game/animation/SkeletonRig.h"

namespace charrequests
{

using skeletonrig::SAnimation;

// The ids the request and locomotion code plays. Animation p of this list has clip p and
// description kDecoys + p, so descriptions and clips are numbered apart; descriptions 0 to
// kDecoys - 1 are decoys whose index equals a clip and whose layer is the other one, so code that
// takes a clip for a description picks the wrong layer.
inline const SAnimation kAnimations[] = {
	{83, true, 2},   {91, false, 2},  {6, false, 2},   {125, false, 2}, {169, false, 2}, {3, true, 2},
	{5, true, 2},    {123, true, 2},  {164, true, 2},  {131, true, 2},  {132, true, 2},  {133, true, 2},
	{134, true, 2},  {147, false, 1}, {75, false, 1},  {103, false, 2}, {121, false, 3}, {122, false, 3},
	{148, false, 3}, {127, false, 3}, {1, false, 1},   {2, true, 2},    {156, true, 4},  {141, false, 1},
	{77, false, 1},  {94, false, 1},  {110, false, 1}, {111, true, 3},
};
inline constexpr int kAnimationCount = static_cast<int>(sizeof(kAnimations) / sizeof(kAnimations[0]));
inline constexpr int kDecoys = kAnimationCount;

inline int position(int id) { return skeletonrig::position(kAnimations, kAnimationCount, id); }
//! The clip and the description of an id of the test set.
inline int clipOf(int id) { return position(id); }
inline int descriptionOf(int id) { return kDecoys + position(id); }
inline bool isUpperKind(std::int32_t kind) { return kind == 3 || kind == 5; }

inline std::int32_t decoyKind(std::int32_t kind) { return isUpperKind(kind) ? 1 : 3; }
inline std::vector<animation_tables::SDescription> descriptions()
{
	return skeletonrig::descriptions(kAnimations, kAnimationCount, decoyKind);
}
inline animation_tables::SSet characterSet() { return skeletonrig::characterSet(kAnimations, kAnimationCount); }

//! A skeleton with one clip of 1000 ms per animation of the test set, its database loaded as the
//! shared database 0, the test tables as the animation manager's, and characters over it.
struct Rig : skeletonrig::SharedRig
{
	Rig()
	  : SharedRig(skeletonrig::clips(kAnimations, kAnimationCount), animation_tables::descriptionFile(descriptions()),
	              animation_tables::setFile({characterSet()}))
	{
	}

	//! A character over its own copy of the skeleton, its tree built with every configuration.
	struct SBody
	{
		//! Dropped after the character, whose tree is bound to it.
		skeletonrig::SRootHold held;
		lumora::collada::CRootSceneNode*& root = held.node;
		Character character;
	};
	SBody& add()
	{
		bodies.push_back(std::make_unique<SBody>());
		SBody& body = *bodies.back();
		bind(body.held, body.character, "hips", true);
		return body;
	}

	std::vector<std::unique_ptr<SBody>> bodies;
};

} // namespace charrequests

#endif
