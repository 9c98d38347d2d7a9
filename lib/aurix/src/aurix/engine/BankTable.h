#ifndef AURIX_ENGINE_BANKTABLE_H
#define AURIX_ENGINE_BANKTABLE_H

#include <cstdint>

#include "aurix/core/AurixAllocator.h"
#include "aurix/core/AurixMutex.h"

namespace aurix
{

class EmitterObj;

//! Admission modes of a bank once it is full.
enum E_BANK_MODE
{
	EBM_REPLACE_OLDEST = 0,      //!< the oldest entry gives way
	EBM_REPLACE_LOWER = 1,       //!< the lowest entry below the newcomer gives way, else refused
	EBM_REPLACE_LOWER_EQUAL = 2, //!< as 1, else the oldest entry of the newcomer's priority
	EBM_REFUSE = 3               //!< a full bank refuses
};

//! Limits how many emitters of a bank play at once and chooses which gives way. Lock order:
//! bank mutex, then an emitter's mutex (a victim is stopped inside); never the other way.
class BankTable
{
public:
	static constexpr int kBankCount = 2;

	BankTable();

	//! Admits an emitter to a bank, stopping a victim when the mode says so; false when refused.
	bool Admit(int bank, EmitterObj* emitter);
	//! Removes an emitter from whichever bank holds it.
	void Remove(EmitterObj* emitter);
	//! Drops every entry that is neither playing nor asked to play.
	void Prune();
	//! Configures bank 0 or 1; false for another index.
	bool Configure(int bank, std::int32_t minimumPriority, std::int32_t maximumVoices, std::int32_t mode);

	//! Number of admitted emitters of a bank (0 for another index).
	int GetCount(int bank);
	bool Contains(int bank, EmitterObj* emitter);

private:
	struct Entry
	{
		EmitterObj* emitter;
		std::int32_t priority;
	};
	struct Bank
	{
		std::int32_t minimumPriority = -2147483647;
		std::int32_t maximumVoices = 2147483647;
		std::int32_t mode = EBM_REFUSE;
		AurixVector<Entry> entries; // in order of admission
	};

	int chooseVictim(const Bank& bank, std::int32_t priority) const;

	Bank Banks[kBankCount];
	AurixMutex Mutex;
};

} // namespace aurix

#endif
