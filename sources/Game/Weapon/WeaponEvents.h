#ifndef GAME_WEAPON_WEAPONEVENTS_H
#define GAME_WEAPON_WEAPONEVENTS_H

#include <string>
#include <vector>

#include "lumora/core/vector3d.h"

class LevelObject;

//! What the developer's trace learns of shots and explosions between two of its rows: kept only
//! while recording, and at most a bounded number between two takes.
class WeaponEvents
{
public:
	struct SShot
	{
		int weaponType = 0;
		lumora::core::vector3df from;
		lumora::core::vector3df to;
		//! The hit object's name, "#" for an unnamed one, "-" for a miss.
		std::string hit;
	};
	struct SExplosion
	{
		int kind = 0;
		lumora::core::vector3df position;
	};
	static constexpr std::size_t kMaxKept = 4096;

	static void setRecording(bool value);
	static bool isRecording() { return recording; }
	//! One pellet's trace, from where it started to where it ended.
	static void shot(int weaponType, const lumora::core::vector3df& from, const lumora::core::vector3df& to,
					 const LevelObject* hit);
	static void explosion(int kind, const lumora::core::vector3df& position);
	static std::vector<SShot> takeShots();
	static std::vector<SExplosion> takeExplosions();

private:
	static bool recording;
	static std::vector<SShot> shots;
	static std::vector<SExplosion> explosions;
};

#endif
