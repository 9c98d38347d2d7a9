#ifndef GAME_WORLD_METRO_METRO_H
#define GAME_WORLD_METRO_METRO_H

#include "Game/World/LevelObject.h"
#include "lumora/core/vector3d.h"
#include "physics/b2Shape.h"

struct SLevelObjectRecord;

//! A metro train (object type 28): a model whose height follows its track and a capsule body in
//! the physics world whose velocity the metro manager steers, so the train pushes cars and people
//! aside. No object list holds it; the metro manager owns it.
class Metro : public LevelObject
{
public:
	static constexpr int kTrainMetatype = 156;
	static constexpr int kSoundId = 124;
	//! Squared body speed (physics units) above which the train is heard.
	static constexpr float kSoundSpeedSquared = 10.0f;
	//! The player is within 4,500 units.
	static constexpr float kSoundRangeSquared = 2.025e7f;
	static constexpr float kSoundFadeMs = 1000.0f;
	static constexpr float kMass = 10000.0f;
	static constexpr std::uint16_t kCategoryBits = 8;

	//! Where the train's sound goes; each null member (or a null table) means the sound manager.
	struct SSoundHooks
	{
		//! Starts the looping sound at a place; the handle, or -1.
		int (*play)(int id, const float* position) = nullptr;
		void (*stop)(int id, int handle, float fadeMs) = nullptr;
		void (*move)(int id, int handle, const float* position) = nullptr;
	};
	static void setSoundHooks(const SSoundHooks* hooks);

	Metro() = default;
	//! Stops the sound and destroys the body.
	~Metro() override;

	//! The head, then the model.
	void initFromRecord(SLevelObjectRecord& record);
	//! Also moves the body, keeping its angle.
	void setPosition(const lumora::core::vector3df& position) override;
	physics::b2Body* getPhysicsBody() override { return body; }
	//! Builds the capsule body from the model's box at the train's place; nothing without a model
	//! or a physics world (with a log line).
	void onActivate() override;
	//! Destroys the physics attributes and the body.
	void onDeactivate() override;

	//! Turns the model about the vertical axis by the angle, towards the side the direction lies
	//! on; true once the train faces it.
	virtual bool turnTowards(const lumora::core::vector3df& direction, float degrees);
	//! Points the body and the model at the point, the model tilted with the slope.
	virtual void faceTowards(const lumora::core::vector3df& point);
	//! The base per-frame update, then the model follows the body in the plane and the track in
	//! height.
	virtual void syncNodeToBody();
	virtual void setTrackPoints(const lumora::core::vector3df& point, const lumora::core::vector3df& point2);
	//! Starts, moves or stops the train's looping sound by its speed and the player's distance.
	virtual void updateSound();

	const physics::b2MassData& getMassData() const { return massData; }
	float getLength() const { return length; }
	float getWidth() const { return width; }
	const lumora::core::vector3df& getRotationEuler() const { return rotationEuler; }
	const lumora::core::vector3df& getTrackPoint() const { return trackPoint; }
	int getSoundHandle() const { return soundHandle; }

private:
	void stopSound();

	physics::b2Body* body = nullptr;
	physics::b2MassData massData = {0.0f, physics::b2Vec2(), 0.0f};
	float length = 0.0f;
	float width = 0.0f;
	lumora::core::vector3df rotationEuler;
	lumora::core::vector3df trackPoint;
	lumora::core::vector3df trackPoint2;
	int soundHandle = -1;
};

#endif
