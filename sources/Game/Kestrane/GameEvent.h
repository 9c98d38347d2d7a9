#ifndef GAME_KESTRANE_GAMEEVENT_H
#define GAME_KESTRANE_GAMEEVENT_H

#include <cstdint>

//! Type codes of the game events (codes 1, 5, 17, 18, 20 and above 22 are not used).
enum GameEventType : std::int32_t
{
	EVENT_KEY = 0,
	EVENT_POINTER = 2,
	EVENT_WHEEL = 3,
	EVENT_RESERVED_4 = 4,
	EVENT_TILT = 6,
	EVENT_STICK_MOVE = 7,
	EVENT_STICK_RELEASE = 8,
	EVENT_STEER_MOVE = 9,
	EVENT_STEER_RELEASE = 10,
	EVENT_PEDAL_MOVE = 11,
	EVENT_PEDAL_RELEASE = 12,
	EVENT_BUTTON = 13,
	EVENT_SWIPE_MOVE = 14,
	EVENT_SWIPE_RELEASE = 15,
	EVENT_RESERVED_16 = 16,
	EVENT_ALERT = 19,
	EVENT_VEHICLE_DESTROYED = 21,
	EVENT_VEHICLE_BODY_RELEASED = 22
};

//! A game event: its type, then the payload of its kind. Events sent at once live on the sender's
//! stack; nothing keeps a pointer to them after the dispatch.
class GameEvent
{
public:
	explicit GameEvent(GameEventType type) : eventType(type) {}
	virtual ~GameEvent() = default;
	virtual GameEventType getType() const { return eventType; }

private:
	GameEventType eventType;
};

//! A keyboard key went down or up.
class KeyGameEvent : public GameEvent
{
public:
	KeyGameEvent(std::int32_t key, std::int32_t character, bool pressed, bool shift, bool control)
		: GameEvent(EVENT_KEY), key(key), character(character), pressed(pressed), shift(shift), control(control) {}
	std::int32_t key;
	std::int32_t character;
	bool pressed;
	bool shift;
	bool control;
};

//! The pointer (mouse button or touch) was pressed or released at a position.
class PointerGameEvent : public GameEvent
{
public:
	PointerGameEvent(bool pressed, std::int16_t x, std::int16_t y) : GameEvent(EVENT_POINTER), pressed(pressed), x(x), y(y) {}
	std::int32_t button = 1;
	bool pressed;
	std::int16_t x;
	std::int16_t y;
};

//! A wheel step: the engine's wheel value, or +1 and -1 from the desktop mouse.
class WheelGameEvent : public GameEvent
{
public:
	explicit WheelGameEvent(std::int32_t wheel) : GameEvent(EVENT_WHEEL), wheel(wheel) {}
	std::int32_t wheel;
};

#endif
