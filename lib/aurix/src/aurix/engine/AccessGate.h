#ifndef AURIX_ENGINE_ACCESSGATE_H
#define AURIX_ENGINE_ACCESSGATE_H

#include "aurix/core/AurixMutex.h"

namespace aurix
{

//! Guards one of the engine's object maps: any number of shared holders (look-ups, updates of
//! objects that exist) or one exclusive holder (id allocation, insertion, removal). Waiting polls
//! every millisecond. Not re-entrant: an exclusive holder must not enter shared.
class AccessGate
{
public:
	void EnterShared();
	void LeaveShared();
	void EnterExclusive();
	void LeaveExclusive();

private:
	int Readers = 0;
	int Writers = 0;
	AurixMutex Mutex;
};

//! Holds a gate shared for the life of a scope.
class SharedGate
{
public:
	explicit SharedGate(AccessGate& gate) : Gate(gate) { Gate.EnterShared(); }
	~SharedGate() { Gate.LeaveShared(); }
	SharedGate(const SharedGate&) = delete;
	SharedGate& operator=(const SharedGate&) = delete;

private:
	AccessGate& Gate;
};

//! Holds a gate exclusively for the life of a scope.
class ExclusiveGate
{
public:
	explicit ExclusiveGate(AccessGate& gate) : Gate(gate) { Gate.EnterExclusive(); }
	~ExclusiveGate() { Gate.LeaveExclusive(); }
	ExclusiveGate(const ExclusiveGate&) = delete;
	ExclusiveGate& operator=(const ExclusiveGate&) = delete;

private:
	AccessGate& Gate;
};

} // namespace aurix

#endif
