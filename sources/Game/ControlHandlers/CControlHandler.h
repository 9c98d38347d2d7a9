#ifndef GAME_CONTROLHANDLERS_CCONTROLHANDLER_H
#define GAME_CONTROLHANDLERS_CCONTROLHANDLER_H

#include <cstddef>

#include "Game/Events/EventDispatcher.h"

class CControlManager;
class Character;
class LevelObject;

//! One way of driving the player: it listens to the game events of its situation (only between
//! its show and its hide) and turns them into calls on the object it drives, its target. The
//! control manager owns the four handlers and switches between them.
class CControlHandler : public IEventListener
{
public:
	explicit CControlHandler(CControlManager& owner) : manager(owner) {}
	~CControlHandler() override = default;
	CControlHandler(const CControlHandler&) = delete;
	CControlHandler& operator=(const CControlHandler&) = delete;

	bool handleEvent(const GameEvent& event, EventDispatcher& dispatcher) override = 0;
	//! Starts driving; the blend (seconds, -1.0 a cut) goes to the camera switch.
	virtual void activate(float blend) {}
	virtual void deactivate() {}
	//! Whether the switch may go on to showing the handler.
	virtual bool isActivationDone() { return true; }
	virtual bool isDeactivationDone() { return true; }
	//! Makes the handler's subscriptions (and its HUD layout).
	virtual void show() = 0;
	//! Removes them.
	virtual void hide() = 0;
	virtual void setTarget(LevelObject* object) {}

	//! The object the handler drives; null while bound to nothing.
	LevelObject* getTarget() const { return target; }
	//! The character the handler drives, when its target is one.
	Character* getCharacter() const;

protected:
	//! The stick drives the character's walk: a move with a magnitude steers it (a still stick in
	//! the dead zone never stops it), the release stops it. True when the event was the stick's.
	static bool steerByStick(const GameEvent& event, Character& character);
	//! The filter every handler applies first: a target, input not locked, no cut-scene and no
	//! main menu up.
	bool acceptsEvents() const;
	//! Subscribes to, or unsubscribes from, each of the types with the game's dispatcher.
	void subscribe(const GameEventType* types, std::size_t count);
	void unsubscribe(const GameEventType* types, std::size_t count);

	CControlManager& manager;
	LevelObject* target = nullptr;
};

#endif
