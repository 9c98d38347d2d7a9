// What a weapon plays, where, and its flame loop.
#include <gtest/gtest.h>

#include "Game/Vehicles/Car.h"
#include "game/weapons/WeaponTestWorld.h"

namespace weaponsoundstest
{
using lumora::core::vector3df;
using weapontest::gun;
using Call = RecordingWeaponSounds::SCall;

class WeaponSounds : public weapontest::WeaponWorld
{
protected:
	//! Fires `pulls` times a second apart from 10000 ms.
	void pull(Weapon* w, int pulls)
	{
		// Three pulls fall at 10000, 11000 and 12000 ms. The full second between them leaves the
		// fire rate no reason to refuse a shot, which the assertion relies on.
		for (int i = 0; i < pulls; ++i)
		{
			lumora::os::Timer::setTime(10000 + 1000 * i);
			ASSERT_TRUE(w->fire(&holder, 0));
		}
	}
};

TEST_F(WeaponSounds, EachTypeFiresItsSounds)
{
	struct SCase
	{
		int type;
		std::vector<int> heard; //!< over three pulls (type 8 sounds for each of its guns)
	};
	// Types 7, 8 and 9 alternate between two ids. Type 8 plays both on each pull, so three pulls
	// give six sounds. Types 1 and 2 fire successfully yet play nothing.
	const SCase cases[] = {
		{3, {215, 215, 215}},  {5, {215, 215, 215}},  {6, {253, 253, 253}}, {7, {259, 258, 259}},
		{8, {259, 258, 259, 258, 259, 258}}, {9, {208, 207, 208}}, {14, {255, 255, 255}}, {15, {218, 218, 218}},
		{1, {}},              {2, {}},
	};
	for (const SCase& c : cases)
	{
		SCOPED_TRACE(c.type);
		sounds.calls.clear();
		pull(held(gun(c.type)), 3);
		EXPECT_EQ(sounds.played(), c.heard);
	}
}

TEST_F(WeaponSounds, TheFlameOpensThenLoopsThenFollowsAndFadesOnRelease)
{
	Weapon* w = held(gun(10));
	holder.setPosition(vector3df(10, 20, 30));
	// Weapon and holder share one position, so the place checked for the moving loop is the same
	// whichever of them it is taken from.
	w->setPosition(vector3df(10, 20, 30));
	pull(w, 3);
	ASSERT_EQ(sounds.calls.size(), 3u);
	EXPECT_EQ(sounds.calls[0].call, RecordingWeaponSounds::EC_PLAY);
	EXPECT_EQ(sounds.calls[0].id, 229);
	EXPECT_EQ(sounds.calls[1].call, RecordingWeaponSounds::EC_LOOP);
	EXPECT_EQ(sounds.calls[1].id, 227);
	EXPECT_EQ(w->getLoopSoundHandle(), sounds.nextSlot);
	// The third pull moves the loop that is already playing, in the slot stored by the second, and
	// does not start another.
	EXPECT_EQ(sounds.calls[2].call, RecordingWeaponSounds::EC_MOVE);
	EXPECT_EQ(sounds.calls[2].slot, sounds.nextSlot);
	EXPECT_EQ(sounds.calls[2].at, vector3df(10, 20, 30));

	w->stopLoopSound();
	ASSERT_EQ(sounds.calls.size(), 4u);
	EXPECT_EQ(sounds.calls[3].call, RecordingWeaponSounds::EC_STOP);
	EXPECT_EQ(sounds.calls[3].id, 227);
	EXPECT_EQ(sounds.calls[3].slot, sounds.nextSlot);
	EXPECT_FLOAT_EQ(sounds.calls[3].fadeMs, 1000.0f);
	EXPECT_EQ(w->getLoopSoundHandle(), Weapon::kNoLoop);
	// The first stop has put the handle back to kNoLoop, so this one must not reach the sound
	// system.
	w->stopLoopSound();
	EXPECT_EQ(sounds.calls.size(), 4u) << "nothing left to stop";

	// The empty click ends a playing loop first.
	sounds.calls.clear();
	// Two pulls give the opening and the loop. The dry click then adds a stop and its own sound,
	// in that order, which makes four calls.
	pull(w, 2);
	w->playDryFireSound(&holder);
	ASSERT_EQ(sounds.calls.size(), 4u);
	EXPECT_EQ(sounds.calls[2].call, RecordingWeaponSounds::EC_STOP);
	EXPECT_EQ(sounds.calls[3].id, 260);
}

TEST_F(WeaponSounds, AThrowIsHeardFrom121Units)
{
	struct SCase
	{
		int type;
		int distance;
		std::vector<int> heard;
	};
	// The limit lies between the two distances: 120 is silent and 121 is heard. A distance of -1
	// is heard too, so it is not treated as a very short throw.
	const SCase cases[] = {{12, 120, {}}, {12, 121, {232}}, {13, 120, {}}, {13, 121, {248}}, {12, -1, {232}}};
	for (const SCase& c : cases)
	{
		SCOPED_TRACE(testing::Message() << c.type << " " << c.distance);
		sounds.calls.clear();
		Weapon* w = held(gun(c.type));
		w->setThrowDistance(c.distance);
		w->playFireSound(&holder);
		EXPECT_EQ(sounds.played(), c.heard);
	}
}

TEST_F(WeaponSounds, ASeatedHoldersSoundsSitAtTheVehicleAndThePlayersAlternatingGunsComeFirst)
{
	Car car;
	car.setCategory(3);
	car.setPosition(vector3df(500, 600, 0));
	Weapon* w = held(gun(7));
	// Weapon and car are far apart, so the recorded position tells which of them a sound was
	// placed at.
	w->setPosition(vector3df(1, 2, 3));
	w->playHandlingSound(&holder);
	holder.vehicle = &car;
	// The holder is seated by setting both the vehicle pointer and the driver flag; the sound
	// before this is the one on foot.
	holder.flags |= Character::kDriverFlag;
	w->playFireSound(&holder);
	w->playDryFireSound(&holder);
	ASSERT_EQ(sounds.calls.size(), 3u);
	EXPECT_EQ(sounds.calls[0].id, 257);
	EXPECT_EQ(sounds.calls[0].at, vector3df(1, 2, 3)) << "on foot: the weapon";
	EXPECT_EQ(sounds.calls[1].at, vector3df(500, 600, 0));
	EXPECT_EQ(sounds.calls[2].at, vector3df(500, 600, 0));
	EXPECT_FALSE(sounds.calls[1].priority) << "not the current player";

	Player player;
	player.weapon = w;
	Player::currentPlayer = &player;
	w->playFireSound(&player);
	// The same weapon now sounds with priority because its holder is the current player.
	EXPECT_TRUE(sounds.calls.back().priority);
	player.weapon = nullptr;
	// The car is local and the holder belongs to the fixture, so the pointer must be cleared
	// before the car is gone.
	holder.vehicle = nullptr;
	holder.flags = 0;
}

} // namespace weaponsoundstest
