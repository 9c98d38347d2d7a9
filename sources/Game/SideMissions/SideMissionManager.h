#ifndef GAME_SIDEMISSIONS_SIDEMISSIONMANAGER_H
#define GAME_SIDEMISSIONS_SIDEMISSIONMANAGER_H

#include <cstdint>

class LevelObject;
class SideMission;

//! The driving jobs a seat in a job vehicle offers: after a short delay the HUD's toggle lights up,
//! its button asks the player, and a yes runs the vehicle's kind leg by leg, paying each leg. The
//! three kinds live as long as the level (made with the manager, gone with it). Main thread only.
class SideMissionManager
{
public:
	//! The manager's steps.
	enum E_STATE
	{
		ESMM_IDLE = 0,
		ESMM_OFFER_PENDING = 1,
		ESMM_OFFERED = 2,
		ESMM_NEXT_LEG = 3,
		ESMM_START_LEG = 4,
		ESMM_LEG_RUNNING = 5,
		ESMM_PAY_LEG = 6
	};
	static const char* const StateNames[7];
	static constexpr int kKindCount = 3;
	static constexpr int kOfferSound = 283;
	static constexpr int kOfferDelayMs = 2000;
	static constexpr int kOfferSpreadMs = 1000;
	static constexpr int kPaidShownMs = 3000;

	//! Makes the manager with its three kinds (at level loading); a second call keeps the first.
	static SideMissionManager* createInstance();
	//! The manager, or null while there is none.
	static SideMissionManager* getInstance();
	//! Deletes the kinds and the manager (at level unloading).
	static void destroyInstance();

	//! One frame of the offer and the legs (the in-game state's side-mission step).
	void update(int dtMs);
	//! The in-game state's older name of update.
	void updateVehicleMission(int dtMs) { update(dtMs); }
	//! The HUD's side-mission button was released: the offer is taken up and asked about.
	void onSideMissionButton();
	//! The same from a script or a menu: when no job runs and one is offered, asks about it.
	void offerVehicleMission();
	//! Ends the job under way (text 12376 with the flag), forgets it and takes the offer away.
	void endActiveMission(bool showFailureText = false);
	//! The confirmation's yes: the first leg starts at the next update.
	void acceptOffer();
	//! An object left the world: no kind keeps a pointer to it.
	void forgetObject(const LevelObject* object);

	int getState() const { return state; }
	int getOfferDelay() const { return offerDelayMs; }
	SideMission* getActive() const { return active; }
	//! A kind, by its slot (0 passenger, 1 station, 2 checkpoint run); null outside.
	SideMission* getKind(int slot) const;
	//! Puts another kind in the slot (owned; the old one is deleted): tests run their own.
	void setKind(int slot, SideMission* kind);
	//! The kind a vehicle of the metatype offers, or null.
	SideMission* kindForMetatype(int metatype) const;
	//! A job is under way (its countdown runs even on foot).
	bool isJobRunning() const;

	//! The draw of the offer delay (std::rand by default); tests set their own.
	using FRandom = int (*)();
	static void setRandomSource(FRandom source);

	SideMissionManager(const SideMissionManager&) = delete;
	SideMissionManager& operator=(const SideMissionManager&) = delete;

private:
	SideMissionManager();
	~SideMissionManager();
	//! The kind of the vehicle the player sits in becomes the active one.
	void pickActiveFromVehicle();
	void refreshCountdownText();
	static bool storyMissionRuns();

	std::int32_t state = ESMM_IDLE;
	std::int32_t offerDelayMs = 0;
	SideMission* active = nullptr;
	SideMission* kinds[kKindCount] = {};
	bool countdownShown = false;
};

#endif
