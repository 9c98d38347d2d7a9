/*
 * Checks the selector through the paints that the sprite device records. The fixture writes a
 * sheet in which a glyph's source x equals its frame id, so a recorded paint tells which frame was
 * drawn and where. Tests put a weapon into the player's inventory, hand it to the selector, draw,
 * and compare the paints as text. A bare draws() call comes first to empty the record. The current
 * player and the cinematic flag are shared state that the fixture resets.
 */
#include <cstdint>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "Game/HUD/Elements/WeaponSelector.h"
#include "Game/Player/Player.h"
#include "Game/Scripts/ScriptManager.h"
#include "Game/Weapon/WeaponManager.h"
#include "game/sprites/SpriteSheetFixture.h"
#include "game/weapons/HeldWeapon.h"

// The weapon selector over a writer-made sheet: the icon of each weapon type and the rounds
// read-out (clip, separator, reserve, right-aligned), and when it is not drawn at all.
namespace spritesheettest
{
class WeaponSelectorSheet : public SpriteSheetTest
{
protected:
	// Frames 0 to 60: 8 x 10 at (0, 0), the separator 41 5 wide, each module's source x its frame
	// id; frame 61 the button, 40 x 40 at (400, 40). Animation 0 shows frame 61, animation n
	// (1 to 59) frame n.
	WeaponSelectorSheet()
	{
		BspriteWriter writer;
		// Wraps one module in one frame and returns the frame's id. Ids follow the order of the
		// calls, so the loop below has to come before the button for it to get 61.
		const auto frame = [&](std::int16_t sx, std::int16_t w, std::int16_t h, std::int16_t x, std::int16_t y) {
			const int m = writer.addModule({0, sx, 0, w, h});
			BspriteWriter::SFrame f;
			f.Modules = {{static_cast<std::uint16_t>(m), x, y, 0}};
			return writer.addFrame(f);
		};
		for (int f = 0; f <= 60; ++f)
			frame(static_cast<std::int16_t>(f), f == WeaponSelector::kSeparatorFrame ? 5 : 8, 10, 0, 0);
		const int button = frame(0, 40, 40, 400, 40);
		writer.addAnimation({{static_cast<std::uint16_t>(button), 1, 0}});
		for (int a = 1; a <= 59; ++a)
			writer.addAnimation({{static_cast<std::uint16_t>(a), 1, 0}});
		write("hud", writer);
		sheet = std::make_unique<ASprite>("hud.bsprite");
		sheet->setHorizontalOffset(false);
		Player::currentPlayer = &player;
	}
	~WeaponSelectorSheet() override
	{
		// The player is a member about to be destroyed, so the static pointer must not keep it.
		// The cinematic flag lives in a singleton and would carry over into the next test.
		Player::currentPlayer = nullptr;
		ScriptManager::getInstance()->inCinematic = false;
	}
	//! "frame@left" of each paint after the button and the icon.
	std::string readout()
	{
		const auto calls = draws();
		std::string out;
		for (size_t i = 2; i < calls.size(); ++i)
			out += std::to_string(calls[i].Source.UpperLeftCorner.X) + "@" + std::to_string(calls[i].Destination.UpperLeftCorner.X) + " ";
		return out;
	}

	std::unique_ptr<ASprite> sheet;
	Player player;
};

TEST_F(WeaponSelectorSheet, EachWeaponTypeHasItsIconAndOthersKeepTheLastOne)
{
	WeaponSelector selector(sheet.get(), 0);
	EXPECT_EQ(selector.getIconAnimation(), 15);
	float r[4];
	// The button covers 400 to 440 by 40 to 80; the rectangle is 25 wider on the left and right
	// and 20 taller above and below.
	selector.getRect(r);
	EXPECT_FLOAT_EQ(r[0], 375);
	EXPECT_FLOAT_EQ(r[1], 20);
	EXPECT_FLOAT_EQ(r[2], 465);
	EXPECT_FLOAT_EQ(r[3], 100);
	const int cases[][2] = {{2, 55}, {4, 59}, {10, 56}, {0, 56}, {15, 24}, {16, 24}, {1, 15}};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c[0]);
		Weapon weapon;
		weapon.setType(c[0]);
		selector.setWeapon(&weapon);
		EXPECT_EQ(selector.getIconAnimation(), c[1]);
		// The weapon ends with this pass of the loop while the selector goes on, so the selector
		// has to let go of it first.
		selector.setWeapon(nullptr);
	}
}

TEST_F(WeaponSelectorSheet, TheRoundsReadClipSeparatorReserveEndingAt457)
{
	struct Case
	{
		const char* what;
		int type, ammoType, clip, reserve;
		const char* readout; // frame@left; digit d is frame 42 + d
	};
	// Paints run from right to left in steps of 6. In the first row, reserve 40 gives 0 (42@451)
	// and 4 (46@445), then the separator at 442, then the clip's 3 - 1 = 2 (44@436).
	const Case cases[] = {
		{"type 10 shows one round fewer", 10, 2, 3, 40, "42@451 46@445 41@442 44@436 "},
		{"a reserve past five digits shows its first five", 3, 1, 0, 1234567, "47@451 46@445 45@439 44@433 43@427 41@424 42@418 "},
		{"melee type 4: no numbers", 4, 1, 3, 40, ""},
		{"ammunition kind 9: no numbers", 5, 9, 3, 40, ""},
		{"no ammunition kind: no numbers", 5, -1, 3, 40, ""},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.what);
		Weapon* weapon = new Weapon();
		weapon->setType(c.type);
		weapon->setAmmoType(c.ammoType);
		weapon->setRoundsInClip(c.clip);
		holdWeapon(*player.getInventory(), weapon);
		// The kind -1 stands for no ammunition, so there is no reserve to set for it.
		if (c.ammoType >= 0)
			WeaponManager::setAmmo(c.ammoType, c.reserve, player.getInventory());
		WeaponSelector selector(sheet.get(), 0);
		selector.setWeapon(weapon);
		selector.show();
		draws();
		selector.draw();
		EXPECT_EQ(readout(), c.readout);
	}
}

TEST_F(WeaponSelectorSheet, NotDrawnOrPressedDuringACinematicOrWithoutAUsableWeapon)
{
	Weapon* weapon = new Weapon();
	weapon->setType(3);
	holdWeapon(*player.getInventory(), weapon);
	WeaponSelector selector(sheet.get(), 0);
	selector.setWeapon(weapon);
	selector.show();
	ASSERT_TRUE(selector.isVisible());

	ScriptManager::getInstance()->inCinematic = true;
	EXPECT_FALSE(selector.isVisible());
	draws();
	selector.draw();
	selector.press(0);
	EXPECT_TRUE(draws().empty());
	EXPECT_FALSE(selector.isPressed());
	ScriptManager::getInstance()->inCinematic = false;

	// The slot is cleared before the delete so that the inventory is not left with a pointer to a
	// dead weapon.
	player.getInventory()->weapons[3] = nullptr;
	delete weapon;
	selector.setWeapon(nullptr);
	EXPECT_FALSE(selector.isVisible()) << "no weapon the player may use";
}
} // namespace spritesheettest
