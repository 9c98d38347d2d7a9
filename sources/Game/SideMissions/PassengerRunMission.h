/*
 * Declares the side mission that carries a passenger between two spawned markers; the passenger
 * pointer itself lives in SideMission, which also releases it when a run breaks off.
 */
#ifndef GAME_SIDEMISSIONS_PASSENGERRUNMISSION_H
#define GAME_SIDEMISSIONS_PASSENGERRUNMISSION_H

#include "Game/SideMissions/SideMission.h"

//! The cab's job (metatype 242): a pedestrian waiting at a spawned marker gets in and rides to a
//! second marker, where it gets out.
class PassengerRunMission : public SideMission
{
public:
	static constexpr int kVehicleMetatype = 242;
	static constexpr int kPickupMetatype = 47;
	static constexpr int kDropMetatype = 44;

	PassengerRunMission();

	void startLeg(const lumora::core::vector3df& vehicle, int round, int& timeLeft, float& reward) override;
	bool updatePickup(const lumora::core::vector3df& vehicle, int& timeLeft, float& reward, int dtMs) override;
	bool updateDelivery(const lumora::core::vector3df& vehicle, int dtMs) override;
	void cleanup() override;
	int getBonus() const override { return 3000; }
	int getRoundLabelTextId() const override { return 12589; }
	int getQuestionTextId() const override { return 12588; }
	int getCompletedTextId() const override { return 12601; }
	int getLegStartTextId() const override { return 12590; }
	int getPickupDoneTextId() const override { return 12591; }
	void forgetObject(const LevelObject* object) override;

private:
	// Holds the pickup marker first and the drop marker after it, never both.
	LevelObject* marker = nullptr;
	// Milliseconds left of the stop at the pickup; above zero it also means that the stop has
	// begun.
	std::int32_t stopTimer = 0;
	// 1 from the stop at the drop until the passenger is out.
	std::uint8_t delivering = 0;
	int legRound = 1;
};

#endif
