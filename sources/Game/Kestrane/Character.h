#ifndef GAME_KESTRANE_CHARACTER_H
#define GAME_KESTRANE_CHARACTER_H

#include <cstdint>

#include "Game/Kestrane/AnimationRequest.h"
#include "Game/Kestrane/CharacterAnimation.h"
#include "lumora/core/vector3d.h"

namespace lumora::scene
{
class ISceneNode;
}
namespace physics
{
class b2Body;
}
class LevelObject;
class Vehicle;
class Weapon;

//! Stands in for the character until characters are built: what its animation playback and its
//! sound effects read of it, settable by hand, and its animation playback. Its reactions to
//! animations do nothing.
class Character
{
public:
	//! State bits of a rider: driving, or sitting as a passenger.
	static constexpr std::uint32_t kDriverFlag = 0x400;
	static constexpr std::uint32_t kPassengerFlag = 0x2000000;
	//! Sound-effect indexes 0 to 38 each remember the list position picked last.
	static constexpr int kSfxVariantCount = 39;
	//! The cover state of a character that is in cover.
	static constexpr int kInCover = 2;

	Character();
	virtual ~Character() = default;

	//! The level's shared character animations and model cache (loading and unloading).
	static void initSharedAnimations();
	static void releaseModelCache();
	//! The character model cache's copy of a model; the stand-in caches none.
	static lumora::scene::ISceneNode* getCachedModel(const char* modelName);
	//! The metatype whose model a character of this metatype uses; the stand-in maps none.
	static int mapModelVariant(int metatype) { return metatype; }
	//! The vehicle a character object sits in: the object's stand-in traits (none unless set).
	static LevelObject* getVehicle(const LevelObject* character);
	//! Preloads the blood effects and the water effect (the level's step 13); records the call.
	static void preloadBloodEffects();
	static void preloadWaterEffects(const char* first, const char* second);

	//! Whether this is the character of the current player.
	bool isPlayer() const;
	//! A character of metatype 4 or 118 (the animals).
	bool isAnimal() const { return metatype == 4 || metatype == 118; }
	//! Driving or riding: a rider's state bit and a vehicle.
	bool isSeatedInVehicle() const { return vehicle != nullptr && (stateFlags & (kDriverFlag | kPassengerFlag)) != 0; }
	bool isInCover() const { return coverState == kInCover; }

	const lumora::core::vector3df& getPosition() const { return position; }
	virtual void setPosition(const lumora::core::vector3df& at);
	//! Facing: degrees about the vertical axis.
	float getRotation() const { return rotation; }

	//! Starts the idle or stop clip that follows a new base clip; does nothing yet.
	void playStopAnimation();
	//! The reaction to a finished clip when its request names none: true when it started something.
	bool onAnimationFinished(const AnimationRequest& request);
	//! Forgets every sound-effect choice (activation).
	void resetSfxVariants();

	lumora::core::vector3df position;
	float rotation = 0.0f;
	std::uint8_t metatype = 0;
	std::uint32_t stateFlags = 0;
	std::int32_t coverState = 0;
	std::int32_t stance = 0;
	//! Set while landing: root motion does not move the body meanwhile.
	std::uint8_t landing = 0;
	std::int32_t sfxRow = -1;
	std::int32_t sfxVariantState[kSfxVariantCount];
	lumora::scene::ISceneNode* sceneNode = nullptr;
	physics::b2Body* movementBody = nullptr;
	Vehicle* vehicle = nullptr;
	Weapon* currentWeapon = nullptr;
	CharacterAnimation animation{this};
};

#endif
