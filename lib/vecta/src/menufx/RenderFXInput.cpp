// The input side of the facade: cursor samples, focus per controller, button labels and events.

#include <cassert>

#include "menufx/RenderFX.h"
#include "vecta/log.h"
#include "vecta/matrix.h"
#include "vecta/root.h"
#include "vecta/sprite_instance.h"
#include "vecta/sprite_mouse_callback.h"

#include <cstring>

// Indexed by event type in the same order as s_eventMethods below, so a new type needs an entry at
// the same place in both tables.
const char* const RenderFX::EventTypeNames[EVENT_TYPE_COUNT] = {"EVENT_FOCUS_IN", "EVENT_FOCUS_OUT", "EVENT_CLICKED", "",
	"EVENT_PRESS", "EVENT_DRAG", "EVENT_RELEASE", "EVENT_RELEASE_OUTSIDE", "EVENT_ROLL_OVER", "EVENT_ROLL_OUT",
	"EVENT_DRAG_OVER", "EVENT_DRAG_OUT"};

namespace
{

// A null entry means no script method belongs to the type: GetEventMethod then answers null and
// SendEvent ends after the listener. EVENT_DRAG, for one, reaches the listener only.
const char* const s_eventMethods[RenderFX::EVENT_TYPE_COUNT] = {"on_focus_in", "on_focus_out", "on_clicked", nullptr,
	"onPress", nullptr, "onRelease", "onReleaseOutside", "onRollOver", "onRollOut", "onDragOver", "onDragOut"};

} // namespace

// The player's sprites ask the facade's rule.
bool vecta::sprite_can_handle_mouse_event_callback(vecta::character* ch)
{
	return RenderFX::sprite_can_handle_mouse_event_callback(ch);
}

bool RenderFX::sprite_can_handle_mouse_event_callback(vecta::character* ch)
{
	if (!ch)
		return false;
	// The match is case-sensitive and may sit anywhere in the name, so "btn_ok" and "my_btn2" both
	// count as buttons. Such a sprite takes the mouse while it is enabled, whether or not it has a
	// mouse handler.
	if (std::strstr(ch->get_name().c_str(), "btn"))
	{
		vecta::sprite_instance* sprite = AsSprite(ch);
		return sprite ? sprite->get_enabled() : true;
	}
	return ch->get_mouse_handler();
}

const char* RenderFX::GetEventMethod(int type)
{
	return type >= 0 && type < EVENT_TYPE_COUNT ? s_eventMethods[type] : nullptr;
}

void RenderFX::Controller::Reset()
{
	m_cursor = Cursor();
	m_focus = nullptr;
	m_rollOver = nullptr;
	m_pendingClick = nullptr;
	m_pressed = nullptr;
}

// With asserts compiled in, a bad index stops here; with NDEBUG it is logged and the caller has to
// back out on false.
bool RenderFX::validController(int controller) const
{
	const bool valid = controller >= 0 && controller < CONTROLLER_COUNT;
	assert(valid && "controllerID >= 0 && controllerID < CONTROLLER_COUNT");
	if (!valid)
		vecta::log_error("RenderFX: controller %d is not 0 to %d\n", controller, CONTROLLER_COUNT - 1);
	return valid;
}

vecta::character* RenderFX::GetFocus(int controller) const
{
	return validController(controller) ? m_controllers[controller].m_focus.get_ptr() : nullptr;
}

const RenderFX::Controller& RenderFX::GetController(int controller) const
{
	// A reference must refer to something, so a bad index gets controller 0's state.
	return m_controllers[validController(controller) ? controller : 0];
}

bool RenderFX::canHandle(Event& event)
{
	return !m_listener || m_listener->CanHandleEvent(event);
}

// The target must not be null. A given point is taken from movie space into the target's own space
// by the inverse of its world matrix; with null twips, x and y keep the defaults of Event.
RenderFX::Event RenderFX::makeEvent(EEventType type, vecta::character* target, int controller,
	const vecta::point* twips, int cursorState)
{
	Event event;
	event.target = target;
	event.targetName = target->get_name().c_str();
	event.type = type;
	event.cursorState = cursorState;
	event.controller = controller;
	if (twips)
	{
		vecta::matrix inverse;
		inverse.set_inverse(target->get_world_matrix());
		vecta::point local;
		inverse.transform(&local, *twips);
		event.x = local.m_x;
		event.y = local.m_y;
	}
	return event;
}

// Sends without asking CanHandleEvent; offerEvent below is the variant that lets the listener
// refuse first.
void RenderFX::fireEvent(EEventType type, vecta::character* target, int controller, const vecta::point* twips,
	int cursorState)
{
	Event event = makeEvent(type, target, controller, twips, cursorState);
	SendEvent(event);
}

void RenderFX::offerEvent(EEventType type, vecta::character* target, int controller, const vecta::point* twips,
	int cursorState)
{
	Event event = makeEvent(type, target, controller, twips, cursorState);
	if (canHandle(event))
		SendEvent(event);
}

void RenderFX::SendEvent(Event& event)
{
	// The handlers may drop every other reference to the target.
	const vecta::smart_ptr<vecta::character> keep(event.target);
	if (m_listener)
		m_listener->OnEvent(event);
	// The listener goes first and can keep the script method from running by setting handled.
	if (event.handled)
		return;
	if (const char* method = GetEventMethod(event.type))
		InvokeASCallback(event.target, method, nullptr, 0);
}

// The old focus is told before m_focus changes, the new one after, so a handler that calls
// GetFocus sees the character its event is about. Under INPUT_NO_TRANSITIONS the focus moves
// without events or a question to the listener.
void RenderFX::SetFocus(vecta::character* ch, int controller)
{
	if (!validController(controller))
		return;
	Controller& ctl = m_controllers[controller];
	if (ctl.m_focus.get_ptr() == ch)
		return;
	const bool transitions = !(m_inputBehavior & INPUT_NO_TRANSITIONS);
	const vecta::smart_ptr<vecta::character> old = ctl.m_focus;
	const vecta::smart_ptr<vecta::character> next(ch);
	vecta::sprite_instance* oldSprite = AsSprite(old.get_ptr());
	if (transitions && oldSprite && oldSprite->get_enabled())
	{
		PlayTransition(oldSprite, "focus_out");
		fireEvent(EVENT_FOCUS_OUT, oldSprite, controller, nullptr, 0);
	}
	ctl.m_focus = ch;
	if (!ch || !transitions)
		return;
	Event event = makeEvent(EVENT_FOCUS_IN, ch, controller, nullptr, 0);
	if (!canHandle(event))
	{
		// A refusal leaves the controller without focus; the old one does not come back. The check
		// spares a focus that CanHandleEvent itself has set meanwhile.
		if (ctl.m_focus.get_ptr() == ch)
			ctl.m_focus = nullptr;
		return;
	}
	PlayTransition(ch, "focus_in");
	SendEvent(event);
}

void RenderFX::SetFocus(const char* path, int controller)
{
	vecta::character* ch = path ? FindOrLog(path) : nullptr;
	// A null path clears the focus, while a path that finds nothing leaves it alone.
	if (ch || !path)
		SetFocus(ch, controller);
}

void RenderFX::UpdateCursor(Cursor& cursor, int controller)
{
	if (!validController(controller))
		return;
	Controller& ctl = m_controllers[controller];
	const Cursor prev = ctl.m_cursor;
	// Stored before the early returns, so the next sample is compared with this one even if
	// nothing else is done with it.
	ctl.m_cursor = cursor;
	if (!m_root)
		return;
	m_root->set_cursor(cursor.x, cursor.y, controller);
	vecta::point pixels(cursor.x, cursor.y);
	m_root->screen_to_logical(pixels);
	// Twips are twentieths of a pixel: logical (10, 5) becomes (200, 100).
	const vecta::point twips(pixels.m_x * 20.0f, pixels.m_y * 20.0f);
	if (!m_menuRoot)
		return;
	if ((m_inputBehavior & INPUT_WAIT_FOR_CLICK) && ctl.m_pendingClick)
		return;
	m_root->notify_mouse_state(static_cast<int>(pixels.m_x), static_cast<int>(pixels.m_y), 0);

	// Only changes to and from 0 are edges: going from 1 to 2 is neither press nor release.
	// Movement counts only while a button is held, so hovering never drags.
	const bool justPressed = prev.state == 0 && cursor.state != 0;
	const bool justReleased = prev.state != 0 && cursor.state == 0;
	const bool moved = cursor.state != 0 && (cursor.x != prev.x || cursor.y != prev.y);
	const bool transitions = !(m_inputBehavior & INPUT_NO_TRANSITIONS);
	const bool keepFocus = (m_inputBehavior & INPUT_KEEP_FOCUS) != 0;

	vecta::character* hitRoot = (m_inputBehavior & INPUT_HIT_WHOLE_MOVIE) ? GetFlashRoot() : m_menuRoot.get_ptr();
	// Held: the handlers below may take it off the display list.
	const vecta::smart_ptr<vecta::character> hit(hitRoot ? hitRoot->get_topmost_mouse_entity(twips.m_x, twips.m_y) : nullptr);

	const vecta::smart_ptr<vecta::character> focusBefore = ctl.m_focus;
	// A held press freezes the focus, so a drag stays with the character it began on unless
	// INPUT_FOCUS_FOLLOWS_TOUCH is set. Otherwise the focus follows the hit, and a null hit clears
	// it.
	if (!ctl.m_pressed && (!(m_inputBehavior & INPUT_FOCUS_ON_PRESS) || justPressed))
		SetFocus(hit.get_ptr(), controller);
	else if ((m_inputBehavior & INPUT_FOCUS_FOLLOWS_TOUCH) && hit)
		SetFocus(hit.get_ptr(), controller);

	if ((justPressed || justReleased) && ctl.m_pendingClick && ctl.m_pendingClick != ctl.m_focus)
		ctl.m_pendingClick = nullptr;
	if (ctl.m_pressed && !sprite_can_handle_mouse_event_callback(ctl.m_pressed.get_ptr()))
		ctl.m_pressed = nullptr;

	// Rolls are sent on a change of focus, first out of the last sample's hit and then over the
	// new one. A hit that changes while the focus stays is left to the drag events below.
	if (ctl.m_focus != focusBefore)
	{
		const vecta::smart_ptr<vecta::character> rollOver = ctl.m_rollOver;
		if (rollOver && sprite_can_handle_mouse_event_callback(rollOver.get_ptr()))
			offerEvent(EVENT_ROLL_OUT, rollOver.get_ptr(), controller, &twips, cursor.state);
		if (hit && sprite_can_handle_mouse_event_callback(hit.get_ptr()))
			offerEvent(EVENT_ROLL_OVER, hit.get_ptr(), controller, &twips, cursor.state);
	}

	if (moved && ctl.m_focus)
	{
		const vecta::smart_ptr<vecta::character> focus = ctl.m_focus;
		const bool takes = sprite_can_handle_mouse_event_callback(focus.get_ptr());
		if (ctl.m_rollOver == focus && hit != focus && takes)
			offerEvent(EVENT_DRAG_OUT, focus.get_ptr(), controller, &twips, cursor.state);
		else if (ctl.m_rollOver != focus && hit == focus && takes)
			offerEvent(EVENT_DRAG_OVER, focus.get_ptr(), controller, &twips, cursor.state);
	}
	// Updated only now, because the roll and drag tests above need the hit of the previous sample.
	ctl.m_rollOver = hit;

	// Read again, since the handlers called above may have moved the focus.
	const vecta::smart_ptr<vecta::character> focus = ctl.m_focus;
	if (!focus || !sprite_can_handle_mouse_event_callback(focus.get_ptr()))
		return;
	vecta::character* target = focus.get_ptr();
	if (justPressed)
	{
		if (!keepFocus && !hit)
		{
			SetFocus(static_cast<vecta::character*>(nullptr), controller);
			ctl.m_pressed = nullptr;
			return;
		}
		if (transitions)
			PlayTransition(target, "pressed");
		fireEvent(EVENT_PRESS, target, controller, &twips, cursor.state);
		ctl.m_pressed = focus;
	}
	else if (!justReleased)
	{
		if (moved)
		{
			if (transitions)
				fireEvent(EVENT_DRAG, target, controller, &twips, cursor.state);
			// Dragging marks the focus as pressed too, even if the press itself began elsewhere.
			ctl.m_pressed = focus;
		}
		else if (!keepFocus && !hit && !ctl.m_pressed)
			SetFocus(static_cast<vecta::character*>(nullptr), controller);
	}
	else if (keepFocus || hit == focus)
	{
		Event release = makeEvent(EVENT_RELEASE, target, controller, &twips, cursor.state);
		if (canHandle(release))
		{
			if (!transitions)
			{
				SendEvent(release);
				fireEvent(EVENT_CLICKED, target, controller, &twips, 0);
			}
			else
			{
				// "clicked" is tried only if "released" did not play. If either plays,
				// EVENT_CLICKED waits for firePendingClicks; otherwise it follows the release at
				// once.
				const bool animated = PlayTransition(target, "released") || PlayTransition(target, "clicked");
				SendEvent(release);
				if (animated)
					ctl.m_pendingClick = focus;
				else
					fireEvent(EVENT_CLICKED, target, controller, &twips, 0);
			}
		}
		ctl.m_pressed = nullptr;
	}
	else
	{
		fireEvent(EVENT_RELEASE_OUTSIDE, target, controller, &twips, cursor.state);
		SetFocus(static_cast<vecta::character*>(nullptr), controller);
		ctl.m_pressed = nullptr;
	}
}

// Delivers a click put off by UpdateCursor once its character's play state is STOP, so it has to
// be called repeatedly while animations run.
void RenderFX::firePendingClicks()
{
	for (int c = 0; c < CONTROLLER_COUNT; ++c)
	{
		Controller& ctl = m_controllers[c];
		if (!ctl.m_pendingClick || ctl.m_pendingClick->get_play_state() != vecta::character::STOP)
			continue;
		const vecta::smart_ptr<vecta::character> clicked = ctl.m_pendingClick;
		// Emptied before the event goes out, so a handler that leads to a new pending click does
		// not have it wiped afterwards.
		ctl.m_pendingClick = nullptr;
		fireEvent(EVENT_CLICKED, clicked.get_ptr(), c, nullptr, 0);
	}
}
