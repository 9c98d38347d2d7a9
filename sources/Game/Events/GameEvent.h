#ifndef GAME_EVENTS_GAMEEVENT_H
#define GAME_EVENTS_GAMEEVENT_H

#include <cstdint>

class NPC;
class Vehicle;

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
	bool zero = false; // always clear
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

//! The device's tilt, once per frame, in the tilt handler's axes.
class TiltEvent : public GameEvent
{
public:
	TiltEvent(float x, float y, float z) : GameEvent(EVENT_TILT), x(x), y(y), z(z) {}
	float x;
	float y;
	float z;
};

//! HUD events whose payload is a float angle and a float magnitude (0 up, +pi/2 left).
class AngleMagnitudeEvent : public GameEvent
{
public:
	AngleMagnitudeEvent(GameEventType type, float angle, float magnitude)
		: GameEvent(type), angle(angle), magnitude(magnitude) {}
	float angle;
	float magnitude;
};

//! The joystick in its two-axis mode, on every move.
class StickEvent : public AngleMagnitudeEvent
{
public:
	StickEvent(float angle, float magnitude) : AngleMagnitudeEvent(EVENT_STICK_MOVE, angle, magnitude) {}
};

//! The joystick's touch ended: the last angle and magnitude.
class StickReleaseEvent : public AngleMagnitudeEvent
{
public:
	StickReleaseEvent(float angle, float magnitude) : AngleMagnitudeEvent(EVENT_STICK_RELEASE, angle, magnitude) {}
};

//! HUD events along one axis: the side of the start the finger is on, and how far (0..1).
class AxisGameEvent : public GameEvent
{
public:
	AxisGameEvent(GameEventType type, bool positive, float magnitude)
		: GameEvent(type), positive(positive), magnitude(magnitude) {}
	bool positive; // right of the start for the horizontal kinds, above it for the vertical ones
	float magnitude;
};

//! Steering: the joystick in its horizontal mode or a horizontal slider.
class AxisXEvent : public AxisGameEvent
{
public:
	AxisXEvent(bool right, float magnitude) : AxisGameEvent(EVENT_STEER_MOVE, right, magnitude) {}
};

class AxisXReleaseEvent : public AxisGameEvent
{
public:
	AxisXReleaseEvent(bool right, float magnitude) : AxisGameEvent(EVENT_STEER_RELEASE, right, magnitude) {}
};

//! Pedals: the joystick in its vertical mode or a vertical slider.
class AxisYEvent : public AxisGameEvent
{
public:
	AxisYEvent(bool up, float magnitude) : AxisGameEvent(EVENT_PEDAL_MOVE, up, magnitude) {}
};

class AxisYReleaseEvent : public AxisGameEvent
{
public:
	AxisYReleaseEvent(bool up, float magnitude) : AxisGameEvent(EVENT_PEDAL_RELEASE, up, magnitude) {}
};

//! The steering wheel while dragged: travel from the touch start over 70 pixels, at most 1.
class WheelEvent : public AxisGameEvent
{
public:
	WheelEvent(bool right, float magnitude) : AxisGameEvent(EVENT_SWIPE_MOVE, right, magnitude) {}
};

class WheelReleaseEvent : public AxisGameEvent
{
public:
	WheelReleaseEvent(bool right, float magnitude) : AxisGameEvent(EVENT_SWIPE_RELEASE, right, magnitude) {}
};

//! Kinds of a button event.
enum E_BUTTON_ACTION : std::int32_t
{
	BUTTON_PRESSED = 0,   // the first frame of a touch that began on the button
	BUTTON_HELD = 1,      // every later frame of that touch
	BUTTON_RELEASED = 2,  // ended over the button
	BUTTON_CANCELLED = 3  // ended elsewhere
};

//! A HUD button or the weapon selector.
class ButtonEvent : public GameEvent
{
public:
	ButtonEvent(std::int32_t action, std::int32_t buttonId) : GameEvent(EVENT_BUTTON), action(action), buttonId(buttonId) {}
	std::int32_t action;
	std::int32_t buttonId;
};

//! A non-player character was attacked; its target is already the attacker.
class AlertEvent : public GameEvent
{
public:
	explicit AlertEvent(NPC* npc) : GameEvent(EVENT_ALERT), npc(npc) {}
	NPC* npc;
};

//! A vehicle exploded or was removed: every reference to it must go.
class VehicleDestroyedEvent : public GameEvent
{
public:
	explicit VehicleDestroyedEvent(Vehicle* vehicle) : GameEvent(EVENT_VEHICLE_DESTROYED), vehicle(vehicle) {}
	Vehicle* vehicle;
};

//! A vehicle's physics body was released; handled as its destruction.
class VehicleBodyReleasedEvent : public GameEvent
{
public:
	explicit VehicleBodyReleasedEvent(Vehicle* vehicle) : GameEvent(EVENT_VEHICLE_BODY_RELEASED), vehicle(vehicle) {}
	Vehicle* vehicle;
};

#endif
