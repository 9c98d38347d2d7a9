#include "Game/Dev/RentalTrace.h"

#include "Game/Dev/WorldTrace.h"
#include "Game/Player/Player.h"

namespace rentaltrace
{
void traceRental(WorldTrace& trace)
{
	const Player* player = Player::currentPlayer;
	const LevelObject* car = player != nullptr ? player->playerVehicle : nullptr;
	// Only from the first rented car on, so runs that rent nothing keep their traces.
	if (car == nullptr && !trace.hasRow("rental", "car"))
		return;
	trace.report("rental", "car", car != nullptr ? trace.subjectOf(*car) : "-");
	if (car != nullptr)
	{
		trace.report("rental", "x", WorldTrace::coordinate(car->getPosition().X));
		trace.report("rental", "y", WorldTrace::coordinate(car->getPosition().Y));
	}
}
} // namespace rentaltrace

void addRentalTrace(WorldTrace& trace)
{
	trace.addSource(&rentaltrace::traceRental);
}
