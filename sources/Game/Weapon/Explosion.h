#ifndef GAME_WEAPON_EXPLOSION_H
#define GAME_WEAPON_EXPLOSION_H

#include <cstdint>

#include "lumora/core/vector3d.h"

class LevelObject;

namespace lumora
{
namespace scene
{
class ISceneNode;
class ITimelineController;
} // namespace scene
} // namespace lumora

//! What every explosion uses: a pool of three effect models per kind shown in turn, the blast that
//! damages what lies within a radius (or sets it burning), and the camera shake that follows.
class Explosion
{
public:
	static constexpr int kKinds = 3;
	static constexpr int kNodesPerKind = 3;
	//! ms of shake a new explosion starts.
	static constexpr float kShakeStart = 1000.0f;

	//! Advances the kind's turn and builds its node there when missing.
	static void prepare(int kind);
	static void spawn(int kind, const lumora::core::vector3df& position);
	//! Damage by distance from the source's position; with fire a wider, fire-kind blast.
	static void applyBlast(LevelObject* source, LevelObject* attacker, const lumora::core::vector3df& position,
						   float radius, std::int32_t damage, bool fire);
	//! Called once a frame by the camera manager: the offset to add to the camera.
	static lumora::core::vector3df getShakeOffset(int frameMs);
	static float getShakeAmount() { return shakeAmount; }
	//! Starts a shake of that many ms (a hit the player takes through the scope).
	static void setShakeAmount(float ms) { shakeAmount = ms; }
	//! Drops the pool's nodes (level unload), so no node outlives its scene.
	static void clearPool();
	static lumora::scene::ISceneNode* getNode(int kind, int slot);
	static int getIndex(int kind);

	//! The most objects one blast reaches: the box query's limit.
	static constexpr int kMaxBlastShapes = 100;

private:
	static void hideNode(lumora::scene::ISceneNode* node);
	//! The effect's end callback: its user pointer is the node.
	static void onEffectEnd(lumora::scene::ITimelineController* controller, void* node);
	static void blastOne(LevelObject* object, LevelObject* attacker, float distance, float radius,
						 std::int32_t damage, bool fire);

	static lumora::scene::ISceneNode* nodes[kKinds][kNodesPerKind];
	static int indices[kKinds];
	static float shakeAmount;
	//! A kind whose file is missing is not asked for again until the pool is cleared.
	static bool missing[kKinds];
};

#endif
