/*
 * Counts save requests and records the checkpoint calls. No checkpoint is kept, so hasCheckpoint
 * returns false even right after storeCheckpoint.
 */
#include "Game/Persistence/Persistence.h"
#include "standin/CallRecorder.h"

namespace persistence
{
int saveRequests = 0;

// Raises the count that getSaveRequests returns; the checkpoint calls leave it alone.
void countSaveRequest()
{
	++saveRequests;
}
} // namespace persistence

int Persistence::getSaveRequests()
{
	return persistence::saveRequests;
}

void Persistence::storeCheckpoint(Script*, MissionManager*)
{
	CallRecorder::Record("Persistence::storeCheckpoint");
}

void Persistence::clearCheckpoint()
{
	CallRecorder::Record("Persistence::clearCheckpoint");
}

bool Persistence::hasCheckpoint()
{
	CallRecorder::Record("Persistence::hasCheckpoint");
	return false;
}

void Persistence::restoreCheckpoint()
{
	CallRecorder::Record("Persistence::restoreCheckpoint");
}
