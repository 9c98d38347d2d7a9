#ifndef GAME_CONTROLHANDLERS_CCONTROLMANAGER_H
#define GAME_CONTROLHANDLERS_CCONTROLMANAGER_H

class Player;

//! Stands in for the control manager until the controls are built: it makes no handlers.
class CControlManager
{
public:
	CControlManager();
	//! Enabled and not busy switching handlers; the stand-in is only when a test says so.
	bool isReady() const { return ready; }
	//! Points the control handlers at the player.
	void applyToHandlers(Player* player);
	//! Binds the controls to the player again (a character put down out of a vehicle).
	void switchToPlayer(bool animated);
	void disable();
	bool isEnabled() const { return enabled; }

	//! What the handlers would answer; tests set it directly.
	bool ready = false;

private:
	bool enabled = true;
};

#endif
