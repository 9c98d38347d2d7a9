#ifndef KESTRANE_TESTS_GAME_COMBAT_CHARACTERFALLRIG_H
#define KESTRANE_TESTS_GAME_COMBAT_CHARACTERFALLRIG_H

// Figures that fall, get struck and go down: a skeleton with the clips of walking, jumping, falling
// and lying, figures that keep the damage and the sounds asked of them, and a navigation mesh of a
// walkway at z 0 beside deep water whose ground lies at z -1000.
#include <memory>
#include <string>
#include <vector>

#include "Game/Characters/Character.h"
#include "Game/World/PhysicAttributes.h"
#include "fixtures/NavMeshWriter.h"
#include "game/animation/SkeletonRig.h"
#include "game/world/NavMeshFixtures.h"

namespace fallrig
{
using skeletonrig::SAnimation;

constexpr int kNpcMetatype = 201;
constexpr int kPlayerMetatype = 202;
constexpr int kCarMetatype = 200;
constexpr int kWalkway = nav_fixtures::kWalkway;
constexpr int kWater = nav_fixtures::kWater;
//! The ground of the water, far below the surface at z 0.
constexpr std::int32_t kSeaBed = -1000;

inline const SAnimation kAnimations[] = {
	{83, true, 2}, {91, false, 2}, {164, true, 2}, {123, true, 2}, {3, true, 2},  {5, true, 2},
	{92, false, 1}, {93, false, 1}, {89, false, 1}, {72, false, 1}, {74, false, 1}, {26, false, 1},
};
inline constexpr int kAnimationCount = static_cast<int>(sizeof(kAnimations) / sizeof(kAnimations[0]));

//! A character that keeps what it was asked to take and to say.
class Figure : public Character
{
public:
	struct SHit
	{
		int amount;
		int kind;
		LevelObject* source;
	};
	int applyDamage(int amount, int kind, LevelObject* source) override
	{
		hits.push_back({amount, kind, source});
		return Character::applyDamage(amount, kind, source);
	}
	int playSoundEffect(int event) override
	{
		sounds.push_back(event);
		return 0;
	}
	std::vector<SHit> hits;
	std::vector<int> sounds;
};

inline std::int32_t decoyKind(std::int32_t kind) { return kind == 3 ? 1 : 3; }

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
		//! Dropped after the figure, whose tree is bound to it.
		skeletonrig::SRootHold held;
		Figure figure;
	};
	//! A figure of the metatype at the point, standing on the group's first triangle.
	Figure& add(const lumora::core::vector3df& at, int metatype = kNpcMetatype, int group = kWalkway)
	{
		bodies.push_back(std::make_unique<SBody>());
		SBody& body = *bodies.back();
		bind(body.held, body.figure, "hips", true);
		body.figure.setMetatype(metatype);
		body.figure.setCategory(LevelObject::categoryOf(metatype));
		body.figure.setPosition(at);
		body.held.node->updateAbsolutePosition(true);
		auto* attributes = new PhysicAttributes;
		attributes->create(1, nullptr, false);
		body.figure.setPhysicAttributes(attributes);
		const float point[3] = {at.X, at.Y, at.Z};
		attributes->setNavTriangle(static_cast<std::int16_t>(group), 0, point);
		return body.figure;
	}
	std::vector<std::unique_ptr<SBody>> bodies;
};

//! The walkway x 0..4000 at z 0 and the water x 8000..12000 over ground at kSeaBed, y 0..4000.
inline std::string groundMesh()
{
	NavMeshWriter w;
	nav_fixtures::setTownKinds(w);
	const std::int32_t a[3] = {0, 0, 0}, b[3] = {4000, 0, 0}, c[3] = {4000, 4000, 0}, d[3] = {0, 4000, 0};
	w.addQuad(kWalkway, a, b, c, d);
	const std::int32_t e[3] = {8000, 0, kSeaBed}, f[3] = {12000, 0, kSeaBed}, g[3] = {12000, 4000, kSeaBed},
					   h[3] = {8000, 4000, kSeaBed};
	w.addQuad(kWater, e, f, g, h);
	return w.bytes();
}
} // namespace fallrig

#endif
