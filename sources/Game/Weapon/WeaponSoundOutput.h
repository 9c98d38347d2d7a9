#ifndef GAME_WEAPON_WEAPONSOUNDOUTPUT_H
#define GAME_WEAPON_WEAPONSOUNDOUTPUT_H

//! The four sound calls weapons make. The game's output is the sound manager; tests install one
//! that records what they hear.
class IWeaponSoundOutput
{
public:
	virtual ~IWeaponSoundOutput() = default;
	//! Fire and forget; `priority` is the sound manager's high-priority flag.
	virtual void play(int id, const float* position, bool priority) = 0;
	//! A looping managed play; the slot, or -1.
	virtual int playLoop(int id, const float* position) = 0;
	virtual void stop(int id, int slot, float fadeMs) = 0;
	virtual void move(int id, int slot, const float* position) = 0;
};

#endif
