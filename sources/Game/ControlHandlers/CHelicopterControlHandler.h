#ifndef GAME_CONTROLHANDLERS_CHELICOPTERCONTROLHANDLER_H
#define GAME_CONTROLHANDLERS_CHELICOPTERCONTROLHANDLER_H

#include "Game/ControlHandlers/CControlHandler.h"

//! Stands in for the helicopter handler (type 2) until flying input is built: activating it
//! switches the camera to the follow camera, it subscribes nothing and drops events.
class CHelicopterControlHandler : public CControlHandler
{
public:
	explicit CHelicopterControlHandler(CControlManager& owner) : CControlHandler(owner) {}

	bool handleEvent(const GameEvent& event, EventDispatcher& dispatcher) override;
	//! Mode 2 camera on the vehicle when the manager switches the camera with the handler.
	void activate(float blend) override;
	void show() override;
	void hide() override;
	void setTarget(LevelObject* object) override { target = object; }
};

#endif
