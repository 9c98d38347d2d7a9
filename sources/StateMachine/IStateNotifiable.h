/*
 * Lets a caller start a notification pass from either end without knowing the implementing class.
 */
#ifndef STATEMACHINE_ISTATENOTIFIABLE_H
#define STATEMACHINE_ISTATENOTIFIABLE_H

//! The state machine's notification interface.
class IStateNotifiable
{
public:
	virtual ~IStateNotifiable() = default;
	virtual void NotifyFromTop() = 0;
	virtual void NotifyFromBottom() = 0;
};

#endif
