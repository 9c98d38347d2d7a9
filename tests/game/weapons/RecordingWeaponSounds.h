/*
 * Turns the calls weapons make to their sound output into rows that a test can read back.
 * Constructing the object installs it through Weapon's static setter and destroying it leaves
 * nullptr there, so a second recorder alive at the same time would replace the first. The four
 * overrides pass through one private helper, which keeps the rows in call order.
 */
#ifndef TESTS_GAME_WEAPONS_RECORDINGWEAPONSOUNDS_H
#define TESTS_GAME_WEAPONS_RECORDINGWEAPONSOUNDS_H

#include <vector>

#include "Game/Weapon/Weapon.h"
#include "Game/Weapon/WeaponSoundOutput.h"
#include "lumora/core/vector3d.h"

//! Installed as every weapon's sound output while it lives: writes down what the weapons play.
class RecordingWeaponSounds : public IWeaponSoundOutput
{
public:
	enum E_CALL
	{
		EC_PLAY,
		EC_LOOP,
		EC_STOP,
		EC_MOVE
	};
	struct SCall
	{
		E_CALL call;
		int id;
		int slot; //!< the loop's slot for EC_LOOP, the argument for EC_STOP and EC_MOVE
		bool priority;
		float fadeMs;
		lumora::core::vector3df at;
	};

	RecordingWeaponSounds() { Weapon::setSoundOutput(this); }
	~RecordingWeaponSounds() override { Weapon::setSoundOutput(nullptr); }
	// A copy would never be installed, yet its destructor would clear the output for all weapons.
	RecordingWeaponSounds(const RecordingWeaponSounds&) = delete;
	RecordingWeaponSounds& operator=(const RecordingWeaponSounds&) = delete;

	void play(int id, const float* position, bool priority) override { add(EC_PLAY, id, -1, priority, 0.0f, position); }
	int playLoop(int id, const float* position) override
	{
		add(EC_LOOP, id, nextSlot, false, 0.0f, position);
		return nextSlot;
	}
	void stop(int id, int slot, float fadeMs) override { add(EC_STOP, id, slot, false, fadeMs, nullptr); }
	void move(int id, int slot, const float* position) override { add(EC_MOVE, id, slot, false, 0.0f, position); }

	//! The ids of the fire-and-forget plays, in order.
	std::vector<int> played() const
	{
		std::vector<int> ids;
		for (const SCall& c : calls)
			if (c.call == EC_PLAY)
				ids.push_back(c.id);
		return ids;
	}

	std::vector<SCall> calls;
	// Does not advance, so loops share a slot unless the test changes it.
	int nextSlot = 2;

private:
	void add(E_CALL call, int id, int slot, bool priority, float fadeMs, const float* position)
	{
		// The three floats are copied, so rows outlive the caller's array.
		calls.push_back({call, id, slot, priority, fadeMs,
						 position != nullptr ? lumora::core::vector3df(position[0], position[1], position[2])
											 : lumora::core::vector3df()});
	}
};

#endif
