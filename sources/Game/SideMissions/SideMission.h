#ifndef GAME_SIDEMISSIONS_SIDEMISSION_H
#define GAME_SIDEMISSIONS_SIDEMISSION_H

#include <cstdint>

#include "lumora/core/vector3d.h"

class Character;
class LevelObject;

//! A driving job run in ten legs against one countdown: the base of the three kinds. Each leg goes
//! to a first target (the pickup) and then to a second (the delivery); the kind decides what the
//! targets are. The passenger is not owned: whoever removes it from the world must tell the
//! mission (forgetObject), so no pointer to a gone character is kept.
class SideMission
{
public:
	//! The leg's steps.
	enum E_STATE
	{
		ESM_IDLE = 0,
		ESM_START_LEG = 1,
		ESM_PICKUP = 2,
		ESM_PICKUP_DONE = 3,
		ESM_DELIVERY = 4,
		ESM_DELIVERED = 5,
		ESM_LEG_DONE = 6
	};
	enum E_RESULT
	{
		ESR_RUNNING = 0,
		ESR_COMPLETED = 1,
		ESR_FAILED = 2
	};
	static const char* const StateNames[7];
	static const char* const ResultNames[3];
	static constexpr int kNoCountdown = -9999;
	static constexpr int kRounds = 10;
	static constexpr int kMessageMs = 3000;
	static constexpr int kFailedText = 12376;
	static constexpr int kAllLegsText = 12371;
	//! The kind's vehicle metatype and its streak statistic (Achievements' streak kinds).
	SideMission(int vehicleMetatype, int streakKind);
	virtual ~SideMission() = default;

	// ---- the kind's operations ----
	//! Sets up the leg's first target, adds its time and sets the reward.
	virtual void startLeg(const lumora::core::vector3df& vehicle, int round, int& timeLeft, float& reward) = 0;
	//! True when the pickup is done (the second target's time and reward are then added).
	virtual bool updatePickup(const lumora::core::vector3df& vehicle, int& timeLeft, float& reward, int dtMs) = 0;
	//! True when the leg is delivered.
	virtual bool updateDelivery(const lumora::core::vector3df& vehicle, int dtMs) = 0;
	virtual void unused() {}
	//! Removes the leg's markers.
	virtual void cleanup() = 0;
	virtual int getBonus() const = 0;
	virtual int getRoundLabelTextId() const = 0;
	virtual int getQuestionTextId() const = 0;
	virtual int getCompletedTextId() const = 0;
	virtual int getLegStartTextId() const = 0;
	virtual int getPickupDoneTextId() const = 0;

	// ---- the shared run ----
	//! Result 0, state 1; the player's other story scripts are stopped.
	void start();
	void reset();
	bool isRunning() const { return state != ESM_IDLE; }
	int getTimeLeft() const { return timeLeftMs; }
	bool isOver() const { return result == ESR_COMPLETED || result == ESR_FAILED; }
	//! The reward truncated towards zero; a non-finite or huge one pays nothing.
	int getReward() const;
	//! One frame of the countdown and the leg's steps.
	void update(int dtMs);
	//! Ends the run (only while it runs), with text 12376 when asked.
	void end(bool showFailureText);
	//! The object left the world: a passenger pointing at it is dropped.
	virtual void forgetObject(const LevelObject* object);

	int getVehicleMetatype() const { return vehicleMetatype; }
	int getState() const { return state; }
	int getRound() const { return round; }
	int getResult() const { return result; }
	Character* getPassenger() const { return passenger; }

	//! Seconds of a target d units away at factor k in round r, as the ms the leg gains (30000 at least).
	static int legTimeMs(float distance, float factor, int round);
	//! Money of a target d units away at factor k in round r.
	static float legReward(float distance, float factor, int round);

	std::int32_t state = ESM_IDLE;
	std::int32_t round = 1;
	std::int32_t timeLeftMs = kNoCountdown;
	float reward = 0.0f;
	std::int32_t result = ESR_RUNNING;
	Character* passenger = nullptr;
	std::uint8_t passengerWaits = 0;

protected:
	//! The ring's inner and outer radius for a round, in world units.
	static float ringInner(int round) { return static_cast<float>((300 + 30 * round) * 100); }
	static float ringOuter(int round) { return static_cast<float>((400 + 30 * round) * 100); }
	//! Hands the passenger back to the world as an ordinary pedestrian.
	virtual void releasePassenger();
	//! Set by startLeg when the leg has no target (no marker could be made): the job is not run.
	bool noTarget = false;

private:
	void stepLeg(const lumora::core::vector3df& vehicle, int dtMs);
	//! A leg without a target: the job ends unpaid and quietly, so the offer comes again.
	void abandon();

	int vehicleMetatype;
	int streakKind;
};

#endif
