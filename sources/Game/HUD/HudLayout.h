#ifndef GAME_HUD_HUDLAYOUT_H
#define GAME_HUD_HUDLAYOUT_H

#include <cstdint>

class CHudManager;
class HudElement;

//! One situation's widget set: a first and a second bit mask of widget groups. Showing shows the
//! widgets of the set bits the layout tests; hiding hides every widget the layout can show.
class HudLayout
{
public:
	HudLayout(CHudManager& owner, std::uint32_t mask, std::uint32_t secondMask);
	virtual ~HudLayout() = default;
	HudLayout(const HudLayout&) = delete;
	HudLayout& operator=(const HudLayout&) = delete;

	virtual void show() = 0;
	virtual void hide() = 0;
	virtual bool isShown() const { return shown != 0; }
	virtual bool isFootLayout() const { return false; }
	virtual bool isCarLayout() const { return false; }
	virtual bool isHelicopterLayout() const { return false; }

	std::uint32_t getMask() const { return mask; }
	std::uint32_t getSecondMask() const { return secondMask; }
	void setMask(std::uint32_t value) { mask = value; }
	void setSecondMask(std::uint32_t value) { secondMask = value; }
	//! Sets or clears bit 0x2000 (the money total) without touching a widget.
	void setFlag2000(bool on) { setBit(kMoneyBit, on); }

	static constexpr std::uint32_t kMoneyBit = 0x2000;

protected:
	void setBit(std::uint32_t bit, bool on) { mask = on ? (mask | bit) : (mask & ~bit); }
	void setSecondBit(std::uint32_t bit, bool on) { secondMask = on ? (secondMask | bit) : (secondMask & ~bit); }
	//! Shows the widget when the bit is set in the mask.
	void showFor(std::uint32_t bit, HudElement* widget, int value = 0) const;
	void showForSecond(std::uint32_t bit, HudElement* widget) const;
	//! The widgets every layout shares: minimap, weapon selector, the gauges and counters, the
	//! context-action icon and the damage indicator.
	void showCommon() const;
	void hideCommon() const;
	static void hideWidget(HudElement* widget);

	std::uint8_t shown = 0;
	std::uint32_t mask;
	std::uint32_t secondMask;
	CHudManager* owner;
};

#endif
