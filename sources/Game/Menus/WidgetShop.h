#ifndef GAME_MENUS_WIDGETSHOP_H
#define GAME_MENUS_WIDGETSHOP_H

#include <cstdint>

#include "Game/Menus/MenuWidget.h"

//! The four rows of a shop page (widget 3): name, price, availability line and icon of each, and
//! the row the player pressed. The weapon shop and the car rental fill the rows and buy.
class WidgetShop : public MenuWidget
{
public:
	static constexpr int kRowCount = 4;
	//! Row flags.
	static constexpr std::uint8_t kRowEnabled = 1;
	static constexpr std::uint8_t kRowNoAvailability = 2;
	static constexpr std::uint8_t kRowShown = 4;
	static constexpr int kAvailabilityText = 4160;

	explicit WidgetShop(RenderFX* movie) : MenuWidget(movie, "widgetShop") {}

	//! Stores row n (0 to 3; others are ignored); with an icon label the row's icon goes to it.
	void setRow(int n, int textId, int price, std::uint8_t flags, const char* iconLabel);
	void clearRows();
	//! The row pressed last, -1 before any.
	int getSelectedRow() const { return selectedRow; }
	//! -1 leaves every availability line empty.
	void setAvailabilityText(int textId) { availabilityText = textId; }

	int getRowText(int n) const { return validRow(n) ? rows[n].textId : -1; }
	int getRowPrice(int n) const { return validRow(n) ? rows[n].price : 0; }
	std::uint8_t getRowFlags(int n) const { return validRow(n) ? rows[n].flags : 0; }

	void refresh() override;
	//! A release on a "btnItem" row selects it and reports code 1.
	void onEvent(RenderFX::Event& event) override;

private:
	struct SRow
	{
		int textId = -1;
		int price = 0;
		std::uint8_t flags = 0;
	};

	static bool validRow(int n) { return n >= 0 && n < kRowCount; }

	SRow rows[kRowCount];
	int selectedRow = -1;
	int availabilityText = kAvailabilityText;
};

#endif
