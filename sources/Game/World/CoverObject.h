#ifndef GAME_WORLD_COVEROBJECT_H
#define GAME_WORLD_COVEROBJECT_H

#include "Game/World/LevelObject.h"

//! A static physics box round a model, which characters take cover behind and which rays and
//! movement meet.
class CoverObject : public LevelObject
{
public:
	CoverObject() = default;
	//! Destroys the box in the physics world.
	~CoverObject() override;

	//! The head, then the box from the model's bounds at the object's place and heading.
	void initFromRecord(SLevelObjectRecord& record);
	physics::b2Body* getBody() const { return body; }

private:
	physics::b2Body* body = nullptr;
};

#endif
