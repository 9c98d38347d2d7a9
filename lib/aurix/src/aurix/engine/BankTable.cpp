/*
 * Decides which emitters may play in a bank, and stops one to make room when a full bank's mode
 * allows it. Admit checks the newcomer against the minimum priority and the voice limit, asks
 * chooseVictim for an entry to give up, and swaps the two under one lock. The InBank flag follows
 * the listing, so an emitter holds one place at most. Places come back through Remove, or through
 * Prune once an emitter is idle.
 */
#include "aurix/engine/BankTable.h"

#include <algorithm>

#include "aurix/engine/EmitterObj.h"

namespace aurix
{

namespace
{
// Room reserved up front is capped: a bank limited to 2^31 voices reserves nothing huge.
const std::int32_t kMaxReserve = 256;
// A bank left as it starts admits any number: room for a busy moment's plays, so that they
// are listed without the heap.
const std::size_t kInitialReserve = 32;
} // namespace

BankTable::BankTable()
{
	for (Bank& bank : Banks)
		bank.entries.reserve(kInitialReserve);
}

bool BankTable::Configure(int bank, std::int32_t minimumPriority, std::int32_t maximumVoices, std::int32_t mode)
{
	if (bank < 0 || bank >= kBankCount)
		return false;
	AurixLock lock(Mutex);
	Bank& b = Banks[bank];
	b.minimumPriority = minimumPriority;
	b.maximumVoices = maximumVoices;
	b.mode = mode;
	// The clamp turns a negative limit into 0 before the unsigned cast. Entries above a lowered
	// limit stay until they are removed, pruned or replaced.
	b.entries.reserve((std::size_t)std::clamp<std::int32_t>(maximumVoices, 0, kMaxReserve));
	return true;
}

int BankTable::chooseVictim(const Bank& bank, std::int32_t priority) const
{
	const int count = (int)bank.entries.size();
	if (count == 0)
		return -1;
	if (bank.mode == EBM_REPLACE_OLDEST)
		return 0;
	// With priorities 5, 3, 3 and a newcomer of 4, index 1 is chosen: the strict comparison keeps
	// the older of equals. A newcomer of 3 finds nothing lower, so mode 1 refuses it and mode 2
	// gives up index 1.
	int lowest = -1;
	for (int i = 0; i < count; ++i)
		if (bank.entries[i].priority < priority && (lowest < 0 || bank.entries[i].priority < bank.entries[lowest].priority))
			lowest = i;
	if (lowest >= 0 || bank.mode != EBM_REPLACE_LOWER_EQUAL)
		return lowest;
	for (int i = 0; i < count; ++i)
		if (bank.entries[i].priority == priority)
			return i;
	return -1;
}

bool BankTable::Admit(int bankIndex, EmitterObj* emitter)
{
	if (!emitter || bankIndex < 0 || bankIndex >= kBankCount)
		return false;
	AurixLock lock(Mutex);
	if (emitter->InBank)
		return false;
	Bank& bank = Banks[bankIndex];
	const std::int32_t priority = emitter->GetPriority();
	if (priority < bank.minimumPriority)
		return false;

	// Compared as signed numbers, so a limit of 0 or less makes even an empty bank full;
	// chooseVictim then has no entry to offer.
	const bool full = (std::int64_t)bank.entries.size() >= bank.maximumVoices;
	if (!full)
	{
		bank.entries.push_back({emitter, priority});
		emitter->InBank = true;
		return true;
	}
	if (bank.mode < EBM_REPLACE_OLDEST || bank.mode > EBM_REPLACE_LOWER_EQUAL)
		return false;
	int victim = chooseVictim(bank, priority);
	if (victim < 0)
		return false;
	EmitterObj* loser = bank.entries[victim].emitter;
	bank.entries.erase(bank.entries.begin() + victim);
	loser->InBank = false;
	// The loser's voice stops in its next Update, so it may sound beside the newcomer until then.
	loser->RequestStop(0.0f);
	bank.entries.push_back({emitter, priority});
	emitter->InBank = true;
	return true;
}

void BankTable::Remove(EmitterObj* emitter)
{
	if (!emitter)
		return;
	AurixLock lock(Mutex);
	for (Bank& bank : Banks)
		for (auto it = bank.entries.begin(); it != bank.entries.end(); ++it)
			if (it->emitter == emitter)
			{
				bank.entries.erase(it);
				emitter->InBank = false;
				return;
			}
}

void BankTable::Prune()
{
	AurixLock lock(Mutex);
	for (Bank& bank : Banks)
		for (auto it = bank.entries.begin(); it != bank.entries.end();)
		{
			// An emitter whose voice has paused counts as idle here and loses its place.
			if (it->emitter->IsPlayingOrRequested())
			{
				++it;
				continue;
			}
			it->emitter->InBank = false;
			it = bank.entries.erase(it);
		}
}

int BankTable::GetCount(int bank)
{
	if (bank < 0 || bank >= kBankCount)
		return 0;
	AurixLock lock(Mutex);
	return (int)Banks[bank].entries.size();
}

bool BankTable::Contains(int bank, EmitterObj* emitter)
{
	if (bank < 0 || bank >= kBankCount)
		return false;
	AurixLock lock(Mutex);
	for (const Entry& e : Banks[bank].entries)
		if (e.emitter == emitter)
			return true;
	return false;
}

} // namespace aurix
