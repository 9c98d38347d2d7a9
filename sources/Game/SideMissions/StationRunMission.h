/*
 * Declares a passenger job whose legs go from a marker to a station, with the texts and the bonus
 * that belong to it. The base class's caller drives it through startLeg, updatePickup and
 * updateDelivery, and the small fields carry the progress from one frame to the next.
 */
#ifndef GAME_SIDEMISSIONS_STATIONRUNMISSION_H
#define GAME_SIDEMISSIONS_STATIONRUNMISSION_H

#include <vector>

#include "Game/SideMissions/SideMission.h"

//! The metatype-5 job: a waving pedestrian at a spawned marker is taken to the nearest station
//! (any metatype-45 object counts).
class StationRunMission : public SideMission
{
public:
	static constexpr int kVehicleMetatype = 5;
	static constexpr int kMarkerMetatype = 47;
	static constexpr int kStationMetatype = 45;

	//! Collects the level's stations.
	StationRunMission();

	void startLeg(const lumora::core::vector3df& vehicle, int round, int& timeLeft, float& reward) override;
	bool updatePickup(const lumora::core::vector3df& vehicle, int& timeLeft, float& reward, int dtMs) override;
	bool updateDelivery(const lumora::core::vector3df& vehicle, int dtMs) override;
	void cleanup() override;
	int getBonus() const override { return 2000; }
	int getRoundLabelTextId() const override { return 12593; }
	int getQuestionTextId() const override { return 12592; }
	int getCompletedTextId() const override { return 12602; }
	int getLegStartTextId() const override { return 12594; }
	int getPickupDoneTextId() const override { return 12595; }
	void forgetObject(const LevelObject* object) override;

private:
	LevelObject* marker = nullptr;
	// Pointers to the level's own objects, not owned; forgetObject takes out those that leave the
	// world.
	std::vector<LevelObject*> stations;
	// Milliseconds left of the current stop, shared by pickup and delivery; zero or less means no
	// stop is running.
	std::int32_t stopTimer = 0;
	std::uint8_t pickupStarted = 0;
	std::uint8_t stationReached = 0;
	std::uint8_t freedInput = 0;
	int legRound = 1;
};

#endif
