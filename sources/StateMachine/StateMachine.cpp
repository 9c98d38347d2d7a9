#include "StateMachine/StateMachine.h"

#include <cstddef>

#include "Core/AppGlobals.h"
#include "StateMachine/State.h"
#include "lumora/os/Printer.h"

StateMachine& StateMachine::GetInstance()
{
	static StateMachine instance;
	return instance;
}

bool StateMachine::Contains(const State* s) const
{
	for (const State* entry : states)
	{
		if (entry == s)
			return true;
	}
	return false;
}

bool StateMachine::DestroyTop()
{
	State* top = states.back();
	++changeCount;
	top->Exit(*this);
	// Exit may have changed the stack itself; a state it already removed is not deleted twice.
	for (std::size_t i = states.size(); i-- > 0;)
	{
		if (states[i] == top)
		{
			delete top;
			states.erase(states.begin() + static_cast<std::ptrdiff_t>(i));
			return true;
		}
	}
	return false;
}

void StateMachine::PushState(State* s)
{
	if (s == nullptr)
	{
		lumora::os::Printer::log("StateMachine: refused to push a null state", lumora::ELL_ERROR);
		return;
	}
	// A state listed twice would be deleted twice.
	if (Contains(s))
	{
		lumora::os::Printer::log("StateMachine: refused to push a state that is already on the stack", lumora::ELL_ERROR);
		return;
	}
	if (!states.empty())
		states.back()->Suspend(*this);
	++changeCount;
	states.push_back(s);
	s->Enter(*this);
}

void StateMachine::ChangeState(State* s)
{
	if (s == nullptr)
	{
		lumora::os::Printer::log("StateMachine: refused to change to a null state", lumora::ELL_ERROR);
		return;
	}
	if (Contains(s))
	{
		lumora::os::Printer::log("StateMachine: refused to change to a state that is already on the stack", lumora::ELL_ERROR);
		return;
	}
	while (!states.empty())
		DestroyTop();
	++changeCount;
	states.push_back(s);
	s->Enter(*this);
}

void StateMachine::PopState()
{
	if (states.empty())
		return;
	// When Exit already popped the state, that inner pop has resumed the new top.
	if (DestroyTop() && !states.empty())
		states.back()->Resume(*this);
}

void StateMachine::Update(double dtMs)
{
	deltaTime = dtMs;
	if (states.empty())
		return;
	if (!gMainMenuActive)
	{
		states.back()->Update(*this);
		return;
	}
	// The size is read again after every call: states pushed meanwhile are updated in this loop too.
	for (std::size_t i = 0; i < states.size(); ++i)
		states[i]->Update(*this);
}

void StateMachine::Render()
{
	if (!states.empty())
		states.back()->Render(*this);
}

void StateMachine::RenderOverlay()
{
	if (!states.empty())
		states.back()->RenderOverlay(*this);
}

bool StateMachine::IsTopRenderable()
{
	return !states.empty() && states.back()->IsRenderable();
}

void StateMachine::NotifyFromTop()
{
	for (std::size_t i = states.size(); i-- > 0;)
	{
		if (i < states.size())
			states[i]->OnNotifyFromTop(*this);
	}
}

void StateMachine::NotifyFromBottom()
{
	for (std::size_t i = 0; i < states.size(); ++i)
		states[i]->OnNotifyFromBottom(*this);
}
