#ifndef GAME_CONTROLHANDLERS_CCONTROLMANAGER_H
#define GAME_CONTROLHANDLERS_CCONTROLMANAGER_H

//! Stands in for the control manager until the controls are built: it makes no handlers.
class CControlManager
{
public:
	CControlManager();
	//! Enabled and not busy switching handlers; the stand-in never is.
	bool isReady() const { return false; }
};

#endif
