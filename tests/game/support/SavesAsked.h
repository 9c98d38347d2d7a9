#ifndef TESTS_GAME_SUPPORT_SAVESASKED_H
#define TESTS_GAME_SUPPORT_SAVESASKED_H

#include "Game/Persistence/Persistence.h"

//! The saves asked of the persistence (written, deferred or refused) since this was made or last
//! cleared; the persistence's own count runs from the start of the process.
class SavesAsked
{
public:
	int count() const { return Persistence::getSaveRequests() - base; }
	void clear() { base = Persistence::getSaveRequests(); }

private:
	int base = Persistence::getSaveRequests();
};

#endif
