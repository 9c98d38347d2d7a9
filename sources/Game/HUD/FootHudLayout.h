#ifndef GAME_HUD_FOOTHUDLAYOUT_H
#define GAME_HUD_FOOTHUDLAYOUT_H

#include "Game/HUD/HudLayout.h"

//! The layout while the player walks: the stick in two axes, the on-foot buttons and the common
//! read-outs. Its button setters change the mask bit always and show the widget only while the
//! layout is shown.
class FootHudLayout : public HudLayout
{
public:
	FootHudLayout(CHudManager& owner, std::uint32_t mask, std::uint32_t secondMask);

	//! Resets the joystick first, then shows the widgets of the set bits.
	void show() override;
	void hide() override;
	bool isFootLayout() const override { return true; }

	// The enter-vehicle button (bit 0x20).
	void showButton72();
	void hideButton72();
	// The cover button (bit 0x200).
	void showButton108();
	void hideButton108();
	// The context-action button (bit 0x4000000).
	void showButton76();
	void hideButton76();
	bool isButton76Visible() const;
	//! Button 16 (second-mask bit 0x1).
	void setWidget124Visible(bool on);
	//! The sprint button (second-mask bit 0x4).
	void setButton112Visible(bool on);
	//! A non-zero value shows the context-action icon with it (even while hidden) and sets bit
	//! 0x2000000; zero hides it and clears the bit.
	void setWidget176Visible(int value);

	static constexpr std::uint32_t kEnterBit = 0x20;
	static constexpr std::uint32_t kCoverBit = 0x200;
	static constexpr std::uint32_t kContextBit = 0x4000000;
	static constexpr std::uint32_t kContextIconBit = 0x2000000;
	static constexpr std::uint32_t kButton16Bit = 0x1;
	static constexpr std::uint32_t kSprintBit = 0x4;
};

#endif
