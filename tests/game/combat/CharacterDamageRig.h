#ifndef KESTRANE_TESTS_GAME_COMBAT_CHARACTERDAMAGERIG_H
#define KESTRANE_TESTS_GAME_COMBAT_CHARACTERDAMAGERIG_H

#include <memory>
#include <utility>
#include <vector>

#include "Game/Characters/Character.h"
#include "game/animation/SkeletonRig.h"

namespace characterdamagerig
{

using skeletonrig::SAnimation;

// The reactions 104-106, their recoveries 107-109, the grab 73/74 and the slot 103 are full-body
// clips; 1 is the upper-body neutral pose. Animation p has clip p and description kDecoys + p; the
// decoys 0 to kDecoys - 1 carry other clips on the other layer.
inline const SAnimation kAnimations[] = {
	{83, true, 2},   {1, false, 3},   {103, false, 2}, {104, false, 2}, {105, false, 2}, {106, false, 2},
	{107, false, 2}, {108, false, 2}, {109, false, 2}, {73, false, 2},  {74, false, 2},  {75, false, 1},
};
inline constexpr int kAnimationCount = static_cast<int>(sizeof(kAnimations) / sizeof(kAnimations[0]));
inline constexpr int kDecoys = kAnimationCount;

inline int clipOf(int id) { return skeletonrig::position(kAnimations, kAnimationCount, id); }

inline std::int32_t decoyKind(std::int32_t kind) { return kind == 3 ? 2 : 3; }

//! A character whose voice lines are kept in place of being played (each one "plays").
class VoicedCharacter : public Character
{
public:
	int playSoundEffect(int index) override
	{
		voices.push_back(index);
		return 1;
	}
	int count(int index) const
	{
		int n = 0;
		for (int v : voices)
			n += v == index ? 1 : 0;
		return n;
	}
	std::vector<int> voices;
};

//! A skeleton with one 1000 ms clip per animation above, loaded as shared database 0, its tables as
//! the animation manager's, and voiced characters bound over copies of it.
struct Rig : skeletonrig::SharedRig
{
	Rig()
	  : SharedRig(skeletonrig::clips(kAnimations, kAnimationCount),
	              animation_tables::descriptionFile(skeletonrig::descriptions(kAnimations, kAnimationCount, decoyKind)),
	              animation_tables::setFile({skeletonrig::characterSet(kAnimations, kAnimationCount)}))
	{
	}

	struct SBody
	{
		skeletonrig::SRootHold held;
		std::unique_ptr<VoicedCharacter> character;
	};
	VoicedCharacter& add()
	{
		bodies.push_back(std::make_unique<SBody>());
		SBody& body = *bodies.back();
		body.character = std::make_unique<VoicedCharacter>();
		bind(body.held, *body.character, "hips", true);
		return *body.character;
	}

	std::vector<std::unique_ptr<SBody>> bodies;
};

} // namespace characterdamagerig

#endif
