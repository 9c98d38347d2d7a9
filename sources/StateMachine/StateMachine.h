#ifndef STATEMACHINE_STATEMACHINE_H
#define STATEMACHINE_STATEMACHINE_H

#include <vector>

#include "Core/IRenderable.h"
#include "StateMachine/IStateNotifiable.h"

class State;

//! The one game-flow stack. Only the top state is updated and drawn, except that every state is
//! updated while the main menu is up over the world. The machine owns the states on its stack and
//! deletes each right after its Exit; its own destruction frees only the stack.
//! Its render interface (the IRenderable base) is what the application puts on its render list.
class StateMachine : public IRenderable, public IStateNotifiable
{
public:
	StateMachine() = default;
	~StateMachine() override = default;
	StateMachine(const StateMachine&) = delete;
	StateMachine& operator=(const StateMachine&) = delete;

	//! The process-wide machine, made on first use.
	static StateMachine& GetInstance();

	//! Suspends the current top (if any), then puts s on top and enters it.
	//! A null state, or one already on the stack, is refused with a log line.
	void PushState(State* s);
	//! Exits and deletes every state, top first, then puts s on top and enters it.
	void ChangeState(State* s);
	//! Exits and deletes the top, then resumes the new top; nothing on an empty stack.
	void PopState();

	//! Stores the frame time, then updates the top, or every state bottom to top while the main menu is up.
	void Update(double dtMs);
	//! The top state's Render; nothing on an empty stack.
	void Render() override;
	//! The top state's RenderOverlay; nothing on an empty stack.
	void RenderOverlay();
	//! False for an empty stack, else the top's IsRenderable.
	bool IsTopRenderable();
	double GetDeltaTime() const { return deltaTime; }
	int GetTypeId() const { return -1; }

	//! Top down to the bottom: OnNotifyFromTop.
	void NotifyFromTop() override;
	//! Bottom up to the top: OnNotifyFromBottom.
	void NotifyFromBottom() override;

	//! The top state, or null.
	State* GetTopState() const { return states.empty() ? nullptr : states.back(); }
	//! Grows on every push, pop and change, so a caller can tell a changed top even when a new
	//! state reuses the address of a deleted one.
	unsigned GetChangeCount() const { return changeCount; }
	int GetStateCount() const { return static_cast<int>(states.size()); }
	//! The render interface the application lists.
	IRenderable* GetRenderInterface() { return this; }

private:
	bool Contains(const State* s) const;
	//! Exit, delete and remove the top state; false when its Exit had already removed it.
	bool DestroyTop();

	std::vector<State*> states;   // bottom first; the last is the top
	double deltaTime = 0.0;       // ms, as given to the last Update
	unsigned changeCount = 0;
};

#endif
