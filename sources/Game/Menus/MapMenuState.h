#ifndef GAME_MENUS_MAPMENUSTATE_H
#define GAME_MENUS_MAPMENUSTATE_H

#include "Game/Menus/PanelMenuState.h"

class IMapQuitObserver;

//! The pause menu over the city map; its buttons are the map's own.
class MapMenuState : public PanelMenuState
{
public:
	//! The tap that opened the pause must not press a button.
	static constexpr int kInputBlockMs = 250;

	explicit MapMenuState(const char* name = "Map") : PanelMenuState(name)
	{
		addWidget(2);
		addWidget(4);
	}

	const SFamily& getFamily() const override;

	//! Panel set-up, the view re-centred on the player, the status bar and the map-open flag.
	void onActivate() override;
	//! The marker shows again and the map-open flag clears.
	void onDeactivate() override;
	//! Every event is swallowed while the input block lasts.
	void OnEvent(RenderFX::Event& event) override;
	//! Buttons 0 to 2 open their menus, 3 asks before quitting.
	bool onWidgetEvent(MenuWidget* widget, int code) override;
	//! The block runs down, a pending quit reads its answer, otherwise the view follows the touches.
	void update(int milliseconds) override;

	//! Mission state 4: the quit asks 4133 and restarts the chapter instead of saving first.
	static bool isMissionRunning();
	//! What the objective tab shows on opening: the running mission's objective, else 4191.
	static int getObjectiveTextForMap();
	//! A map-menu action is about to close the map: the map state then leaves the 3D scene and the
	//! HUD as the action set them (most such actions start the blackout).
	static void markActionClose();
	//! Hears the quit's steps from now on; null stops. Not owned.
	static void setQuitObserver(IMapQuitObserver* observer);

	int getInputBlock() const { return inputBlock; }
	bool isQuitPending() const { return quitPending; }

protected:
	//! "Yes" to quitting: everything of play is put away and the main menu's game state comes up.
	void quitToMainMenu();

	bool quitPending = false;
	int inputBlock = 0; //!< ms
};

#endif
