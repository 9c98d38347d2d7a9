#ifndef GAME_WEAPON_LOCK_H
#define GAME_WEAPON_LOCK_H

#include <cstdint>

#include <boost/intrusive_ptr.hpp>

#include "lumora/core/SColor.h"

class LevelObject;

namespace lumora
{
namespace scene
{
class ISceneNode;
}
namespace video
{
class CMaterial;
}
} // namespace lumora

//! The lock-on marker: a small model hung on the player's target, tinted from green to red as the
//! target loses health, blinking white once a second and drawn through walls. One marker exists,
//! made on first use.
class Lock
{
public:
	//! The model file the marker is built from.
	static constexpr const char* kModelFile = "./sfx_lock.bdae";
	//! Blink period and the part of it shown white.
	static constexpr std::uint32_t kBlinkPeriod = 1000;
	static constexpr std::uint32_t kWhiteFrom = 750;
	static constexpr std::uint8_t kConfirmedAlpha = 255;
	static constexpr std::uint8_t kUnconfirmedAlpha = 80;

	//! Builds the marker from the file; without a driver or the file the marker has no model
	//! (logged) and only keeps its target.
	explicit Lock(const char* fileName);
	//! Takes over an already built marker model (owned, may be null).
	explicit Lock(lumora::scene::ISceneNode* marker);
	~Lock();
	Lock(const Lock&) = delete;
	Lock& operator=(const Lock&) = delete;

	static Lock* getInstance();
	//! The marker when one was made, else null (nothing is built).
	static Lock* peekInstance();
	static void destroyInstance();

	LevelObject* getTarget() const { return target; }
	//! Hangs the marker on the object (a vehicle's model or a character's root bone); null takes it away.
	void setTarget(LevelObject* object);
	void clearTarget() { setTarget(nullptr); }
	//! Once a frame: blink, health tint, losing a dead target or one in a cinematic.
	void update();
	//! Tints the marker white or by the target's health.
	void setColor(bool white);

	lumora::video::SColor getColor() const { return color; }
	lumora::scene::ISceneNode* getMarkerNode() const { return markerNode; }
	const boost::intrusive_ptr<lumora::video::CMaterial>& getMaterial() const { return material; }
	std::uint32_t getBlinkStart() const { return blinkStart; }

	//! The health tint: green at full health, red near death; a maximum of 0 or less counts as full.
	static lumora::video::SColor healthColor(int health, int maxHealth, std::uint8_t alpha);

private:
	void adopt(lumora::scene::ISceneNode* marker);
	static std::uint32_t now();

	std::uint32_t blinkStart = 0;
	LevelObject* target = nullptr;
	lumora::scene::ISceneNode* markerNode = nullptr;
	boost::intrusive_ptr<lumora::video::CMaterial> material;
	lumora::video::SColor color;
};

#endif
