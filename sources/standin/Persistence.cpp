/*
 * Keeps the taken bits of each family in memory and counts the save requests. Nothing is written
 * to a file, so saveFileExists and hasCheckpoint return false, even after save or storeCheckpoint.
 */
#include "Game/Persistence/Persistence.h"

#include "standin/CallRecorder.h"

namespace persistence
{
std::vector<std::uint8_t>& takenBits(int family)
{
	// Built on the first call and kept until the program ends, so the references handed out stay
	// valid and show later changes.
	static std::vector<std::uint8_t> sets[Persistence::kFamilyCount + 1];
	// The extra set stays empty: every family outside the table answers it.
	return family >= 0 && family < Persistence::kFamilyCount ? sets[family] : sets[Persistence::kFamilyCount];
}
int saveRequests = 0;
} // namespace persistence

void Persistence::load()
{
	CallRecorder::Record("Persistence::load");
}

void Persistence::save()
{
	CallRecorder::Record("Persistence::save");
	++persistence::saveRequests;
}

const std::vector<std::uint8_t>& Persistence::getTakenBits(int family)
{
	return persistence::takenBits(family);
}

void Persistence::setTakenBits(int family, const std::vector<std::uint8_t>& bits)
{
	// The check protects the shared empty set: without it, setTakenBits(-1, bits) would fill the
	// answer for every unknown family.
	if (family >= 0 && family < kFamilyCount)
		persistence::takenBits(family) = bits;
}

int Persistence::getSaveRequests()
{
	return persistence::saveRequests;
}

bool Persistence::saveFileExists()
{
	return false;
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
