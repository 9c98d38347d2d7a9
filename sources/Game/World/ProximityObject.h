#ifndef GAME_WORLD_PROXIMITYOBJECT_H
#define GAME_WORLD_PROXIMITYOBJECT_H

#include <cstdint>

#include "Game/World/PlacedObject.h"

struct STriggerRecord;

//! A placed model that switches itself on when the camera comes within 10,000 units and off
//! again beyond: off it waits in list 1 without a model, on it is in list 0 with its model shown.
class ProximityObject : public PlacedObject
{
public:
	//! 10,000 units, squared; exactly that far counts as near.
	static constexpr float kNearSquared = 1e8f;

	ProximityObject() = default;
	~ProximityObject() override;

	//! The placed load; a model with animators plays its clip 0 looping.
	lumora::scene::ISceneNode* loadSceneNode(int count = 0, InstanceWord** outData = nullptr) override;
	//! Stores the position and moves the node when there is one.
	void setPosition(const lumora::core::vector3df& position) override;
	bool isDead() override { return false; }
	//! Switches on or off by the camera's distance, then the base frame.
	void updateFrame(int frameMs) override;
	void spawn() override;

	//! Loads a pooled model, shows the object and moves it to list 0.
	virtual void activate();
	//! Releases a pooled model, stops showing the object and moves it to list 1.
	virtual void deactivate();

	//! The head, the navigation group and triangle, then valueC, valueB, radius and the option.
	void initFromData(SLevelObjectRecord& record, const STriggerRecord& trigger);

	int getRadius() const { return radius; }
	int getValueB() const { return valueB; }
	int getValueC() const { return valueC; }
	bool getOption() const { return option != 0; }

protected:
	std::int32_t radius = 0;
	std::int32_t valueB = -1;
	std::int32_t valueC = -1;
	std::uint8_t option = 0;
};

#endif
