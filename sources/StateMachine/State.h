#ifndef STATEMACHINE_STATE_H
#define STATEMACHINE_STATE_H

class StateMachine;

//! One game-flow state on the state machine's stack. The machine owns a state from the moment it is
//! pushed and deletes it right after its Exit; a state that removes itself from within one of its own
//! operations must return at once without touching its members.
class State
{
public:
	virtual ~State() = default;

	//! Runs once the state is on top of the stack (it may push another state from here).
	virtual void Enter(StateMachine& machine) = 0;
	//! Runs while the state is still on top, just before it is deleted.
	virtual void Exit(StateMachine& machine) = 0;
	//! Another state was pushed over this one.
	virtual void Suspend(StateMachine& machine) {}
	//! The state above this one was popped.
	virtual void Resume(StateMachine& machine) {}
	//! One frame; the frame time is StateMachine::GetDeltaTime.
	virtual void Update(StateMachine& machine) = 0;
	//! 3D pass, after the scene.
	virtual void Render(StateMachine& machine) {}
	//! 2D pass, after the application's overlays.
	virtual void RenderOverlay(StateMachine& machine) {}
	virtual void OnNotifyFromTop(StateMachine& machine) {}
	virtual void OnNotifyFromBottom(StateMachine& machine) {}
	//! False makes the application skip the whole render pass while this state is on top.
	virtual bool IsRenderable() { return true; }
};

#endif
