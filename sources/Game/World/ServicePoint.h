#ifndef GAME_WORLD_SERVICEPOINT_H
#define GAME_WORLD_SERVICEPOINT_H

#include <cstdint>

#include "Game/World/ProximityObject.h"

//! A proximity object that offers a service when the player (for repairs, the player's vehicle)
//! comes within its radius: car rental, car repair or the weapon shop, by metatype.
class ServicePoint : public ProximityObject
{
public:
	static constexpr int kRentalMetatype = 52;
	static constexpr int kRepairMetatype = 53;
	static constexpr int kShopMetatype = 54;
	//! Mission messages of a repair point.
	static constexpr int kMessageNoMoney = 12324;
	static constexpr int kMessageRepaired = 12325;

	ServicePoint();
	//! Takes the point's blip off the minimap.
	~ServicePoint() override;

	void updateFrame(int frameMs) override;

	//! The proximity record, the radius again, a minimap blip, and for rentals and shops the next
	//! number of that kind.
	void initFromData(SLevelObjectRecord& record, const STriggerRecord& trigger);
	//! Only while shown: stores the state, and offers the service when true.
	void setActive(bool value);
	bool isActive() const { return active != 0; }
	//! Scripts: enable it for the proximity rule when the camera is far, else spawn it; adds the blip.
	void show();
	//! Removes the blip and despawns the point.
	void hide();
	//! The running number among the points of its kind (rentals and shops); -1 for others.
	int getServiceIndex() const { return serviceIndex; }

private:
	void offerService();
	void offerRepair();

	std::int32_t serviceIndex = -1;
	std::uint8_t active = 0;
};

#endif
