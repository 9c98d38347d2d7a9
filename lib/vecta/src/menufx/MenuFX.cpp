/*
 * Runs a stack of menu states over the clips of one movie. RegisterState binds a state to its
 * clip; SetMenu and PopMenu then change the top, calling the state hooks and starting clip
 * transitions as they go. They only mark a leaving state as hiding, and Update makes its clip
 * invisible in a later pass, once the animation has stopped. Input goes to the state whose clip
 * holds the target, FSCommands to the top. States are held as plain pointers, so they must outlive
 * their registration.
 */
#include "menufx/MenuFX.h"

#include <cassert>
#include <cstring>

#include "vecta/log.h"
#include "vecta/sprite_instance.h"

MenuFX::MenuFX()
{
	m_listener = this;
}

MenuFX::~MenuFX() = default;

bool MenuFX::RegisterState(State* state, const char* clip)
{
	if (!state)
	{
		vecta::log_error("MenuFX: no state to register\n");
		return false;
	}
	state->m_owner = this;
	// Added before the clip is known to exist, so a false result means the clip is missing, not
	// that the state is unregistered.
	m_states.push_back(state);
	const char* path = clip ? clip : state->m_name;
	vecta::character* ch = Find(path);
	state->m_character = ch;
	if (ch)
		ch->set_visible(false);
	else
		vecta::log_error("MenuFX: the menu \"%s\" has no clip \"%s\"\n", state->m_name, path);
	// Called last so that the hook can already use the owner and the clip.
	state->onRegister();
	return ch != nullptr;
}

MenuFX::State* MenuFX::GetState(const char* name) const
{
	if (!name)
		return nullptr;
	for (int i = 0; i < m_states.size(); ++i)
	{
		if (std::strcmp(m_states[i]->m_name, name) == 0)
			return m_states[i];
	}
	return nullptr;
}

MenuFX::State* MenuFX::GetStateHandler(vecta::character* ch) const
{
	// A target inside a covered menu's clip goes to that menu even though another is on top. A
	// null target matches no clip and falls to the top state.
	for (int i = m_stack.size() - 1; i >= 0; --i)
	{
		vecta::character* clip = m_stack[i]->GetCharacter();
		if (!clip)
			continue;
		for (vecta::character* c = ch; c; c = c->get_parent())
		{
			if (c == clip)
				return m_stack[i];
		}
	}
	return GetCurrentState();
}

void MenuFX::showClip(vecta::character* clip)
{
	clip->set_visible(true);
	if (vecta::sprite_instance* sprite = AsSprite(clip); sprite && (m_inputBehavior & INPUT_DISABLE_COVERED))
		sprite->set_enabled(true);
	// Later searches, such as the one in SetFocusDefault, start from this clip.
	m_menuRoot = clip;
}

void MenuFX::disableCovered(vecta::character* clip)
{
	if (vecta::sprite_instance* sprite = AsSprite(clip); sprite && (m_inputBehavior & INPUT_DISABLE_COVERED))
		sprite->set_enabled(false);
}

// The old top is told and animated before the new one is shown. An unknown name changes nothing
// and returns false.
bool MenuFX::SetMenu(const char* name, bool push)
{
	State* state = GetState(name);
	assert(state && "state");
	if (!state)
	{
		vecta::log_error("MenuFX: no menu state \"%s\" is registered\n", name ? name : "");
		return false;
	}
	const bool transitions = !(m_inputBehavior & INPUT_NO_TRANSITIONS);
	if (!m_stack.empty())
	{
		State* current = m_stack.back();
		assert(current && "current");
		current->onDeactivate();
		if (!push)
			current->onPop();
		vecta::character* clip = current->GetCharacter();
		if (transitions && clip)
		{
			// A push prefers "focus_out", which leaves the clip visible under the new menu.
			// Without that label, or on a switch, "hide" plays and Update later hides the clip.
			if (push && PlayTransition(clip, "focus_out"))
				current->m_status = State::STATE_COVERED;
			else if (PlayTransition(clip, "hide"))
				current->m_status = State::STATE_HIDING;
		}
		// Saved before SetFocusDefault below moves the focus; PopMenu gives it back.
		current->m_savedFocus = m_controllers[0].m_focus.get_ptr();
		disableCovered(clip);
	}
	// The callbacks above may have changed the stack: the top is read again.
	if (!push && !m_stack.empty())
		m_stack.pop_back();
	m_stack.push_back(state);

	if (vecta::character* clip = state->GetCharacter())
	{
		showClip(clip);
		if (transitions)
			PlayTransition(clip, "show");
	}
	else
		vecta::log_error("MenuFX: the menu \"%s\" has no clip to show\n", state->m_name);
	// Must follow showClip, since the default button is looked up under the new menu root.
	if (m_inputBehavior & INPUT_KEEP_FOCUS)
		SetFocusDefault();
	state->onPush();
	state->onActivate();
	// Set last, so a state that replaces itself loses the STATE_HIDING given above and Update
	// leaves its clip visible.
	state->m_status = State::STATE_SHOWN;
	return true;
}

void MenuFX::PopMenu()
{
	assert(!m_stack.empty() && "m_stack.size() > 0");
	if (m_stack.empty())
	{
		vecta::log_error("MenuFX: no menu to pop\n");
		return;
	}
	const bool transitions = !(m_inputBehavior & INPUT_NO_TRANSITIONS);
	State* top = m_stack.back();
	top->onDeactivate();
	top->onPop();
	vecta::character* clip = top->GetCharacter();
	if (transitions && clip)
		PlayTransition(clip, "hide");
	// Set even when no "hide" played; Update then hides the clip as soon as it is found stopped.
	top->m_status = State::STATE_HIDING;
	disableCovered(clip);

	// Back to the whole movie first, which is where the root stays if the stack ends up empty.
	m_menuRoot = GetFlashRoot();
	// The callbacks may have changed the stack: the popped state's last entry goes.
	for (int i = m_stack.size() - 1; i >= 0; --i)
	{
		// Searched from the top because one state can be on the stack twice, and only its latest
		// entry may go.
		if (m_stack[i] == top)
		{
			m_stack.remove(i);
			break;
		}
	}
	if (m_stack.empty())
		return;

	State* next = m_stack.back();
	if (vecta::character* nextClip = next->GetCharacter())
	{
		showClip(nextClip);
		// A clip without "focus_in" replays "show", which also suits one whose "hide" had run when
		// it was covered.
		if (transitions && !PlayTransition(nextClip, "focus_in"))
			PlayTransition(nextClip, "show");
	}
	if (m_inputBehavior & INPUT_KEEP_FOCUS)
	{
		if (vecta::character* saved = next->GetSavedFocus())
		{
			// The saved focus is only a weak reference, so this holds the character while the old
			// focus is cleared.
			const vecta::smart_ptr<vecta::character> keep(saved);
			SetFocus(static_cast<vecta::character*>(nullptr), 0);
			m_controllers[0].m_pressed = nullptr;
			SetFocus(saved, 0);
		}
		else
			next->m_savedFocus = nullptr;
	}
	next->onActivate();
	next->m_status = State::STATE_RESUMED;
}

void MenuFX::SetFocusDefault()
{
	vecta::array<vecta::character*>& buttons = FindCharacters(m_menuRoot, "btn", 3);
	if (buttons.size() > 0)
	{
		SetFocus(buttons[0], 0);
		return;
	}
	SetFocus(static_cast<vecta::character*>(nullptr), 0);
	m_controllers[0].m_pressed = nullptr;
}

void MenuFX::Update(int milliseconds, bool catchUp)
{
	RenderFX::Update(milliseconds, catchUp);
	if (!m_stack.empty())
		m_stack.back()->update(milliseconds);
	for (int i = m_stack.size() - 2; i >= 0; --i)
	{
		// An updateCovered call may pop menus, which can leave i past the end of the stack.
		if (i >= m_stack.size())
			continue;
		vecta::character* clip = m_stack[i]->GetCharacter();
		if (clip && clip->get_visible())
			m_stack[i]->updateCovered(milliseconds);
	}
	// The click of the button that closed a menu comes before its clip goes.
	for (const Controller& controller : m_controllers)
	{
		// One pending click on any controller puts off hiding for all states until a later frame.
		if (controller.m_pendingClick)
			return;
	}
	for (int i = 0; i < m_states.size(); ++i)
	{
		State* state = m_states[i];
		vecta::character* clip = state->GetCharacter();
		if (state->m_status == State::STATE_HIDING && clip && clip->get_visible() &&
			clip->get_play_state() == vecta::character::STOP)
			clip->set_visible(false);
	}
}

void MenuFX::Unload()
{
	RenderFX::Unload();
	for (Controller& controller : m_controllers)
		controller.Reset();
	// The states are forgotten, not deleted; they have to be registered again before a menu can be
	// pushed.
	m_states.clear();
	m_stack.clear();
}

void MenuFX::OnEvent(RenderFX::Event& event)
{
	if (State* state = GetStateHandler(event.target))
		state->OnEvent(event);
}

void MenuFX::OnFSCommand(const char* command, const char* arguments)
{
	if (State* top = GetCurrentState())
		top->OnFSCommand(command, arguments);
}

bool MenuFX::CanHandleEvent(RenderFX::Event& event)
{
	State* state = GetStateHandler(event.target);
	// With no state on the stack nothing can object, so the event is allowed.
	return state ? state->CanHandleEvent(event) : true;
}
