#ifndef GAME_MENUS_WIDGETCONTROLS_H
#define GAME_MENUS_WIDGETCONTROLS_H

#include <cstdint>

#include "Game/Menus/MenuWidget.h"

//! The controls tab (widget 8): the steering scheme and the throttle scheme of the car HUD, each
//! stepped with its left and right buttons, applied to the HUD and saved at once.
class WidgetControls : public MenuWidget
{
public:
	static constexpr int kSteeringOptions = 3;
	static constexpr int kThrottleOptions = 2;

	explicit WidgetControls(RenderFX* movie) : MenuWidget(movie, "widgetControls") {}

	void show() override;
	void onEvent(RenderFX::Event& event) override;
	//! An option of -1 is first read from the HUD; one the tables lack stays -1 and keeps its text.
	void refresh() override;

	int getSteeringOption() const { return steering; }
	int getThrottleOption() const { return throttle; }
	//! The option's control word; 0 outside the table.
	static std::int32_t steeringMode(int option);
	static std::int32_t throttleMode(int option);

private:
	void readOptionsFromHud();

	int steering = -1;
	int throttle = -1;
};

#endif
