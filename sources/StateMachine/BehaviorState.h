#ifndef STATEMACHINE_BEHAVIORSTATE_H
#define STATEMACHINE_BEHAVIORSTATE_H

class BehaviorState;
class IBehaviorOwner;

//! One guarded transition of a behaviour state, as its FindTransition hands it out.
class IBehaviorTransition
{
public:
	virtual ~IBehaviorTransition() = default;

	//! The state the transition makes active; null ends the descent at the state that offered it.
	virtual BehaviorState* getTarget() const = 0;
	//! Runs when the transition makes its target active, just before the target's enter.
	virtual void runAction(IBehaviorOwner* owner) = 0;
};

//! A state of a character's behaviour, as the HierarchicalStateMachine drives it. The machine never
//! owns or deletes a state (the behaviour data does), and one state object serves every character:
//! each operation is given the owner it runs for.
class BehaviorState
{
public:
	virtual ~BehaviorState() = default;

	//! The state may become active.
	virtual bool canEnter(IBehaviorOwner* owner) = 0;
	//! The active state has finished and may be replaced by what the states outside it select.
	virtual bool isDone(IBehaviorOwner* owner) = 0;
	//! The state becomes active.
	virtual void enter(IBehaviorOwner* owner) = 0;
	//! Once per machine update while active; dtMs is the caller's frame time.
	virtual void update(IBehaviorOwner* owner, int dtMs) = 0;
	//! The state stops being active.
	virtual void exit(IBehaviorOwner* owner) = 0;
	//! The first transition of list row (0: within a layer, 1: opening the second layer) whose
	//! condition holds and whose target may be entered, searched in the state's own list and then in
	//! its parent's; null when none.
	virtual IBehaviorTransition* FindTransition(IBehaviorOwner* owner, int row) = 0;
};

#endif
