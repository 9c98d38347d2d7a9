#ifndef GAME_CONTROLHANDLERS_CCARCONTROLHANDLER_H
#define GAME_CONTROLHANDLERS_CCARCONTROLHANDLER_H

#include "Game/ControlHandlers/CControlHandler.h"

//! Stands in for the car handler (type 1: cars, motorbikes, boats) until driving input is built:
//! activating it switches the camera to the vehicle camera, it subscribes nothing and drops events.
class CCarControlHandler : public CControlHandler
{
public:
	explicit CCarControlHandler(CControlManager& owner) : CControlHandler(owner) {}

	//! Whether the radio plays: the radio button switches it, entering a vehicle shows it.
	static bool radioOn;

	bool handleEvent(const GameEvent& event, EventDispatcher& dispatcher) override;
	//! Mode 1 camera on the vehicle when the manager switches the camera with the handler.
	void activate(float blend) override;
	//! Levels the camera's roll again.
	void deactivate() override;
	void show() override;
	void hide() override;
	void setTarget(LevelObject* object) override { target = object; }
};

#endif
