/*
 * Reads the rental file into memory and hands out its records by index. load empties the table,
 * checks the count against the bytes left and collects records in a local vector, which is swapped
 * in only when no read has failed. A pointer from get points into the table's vector, so it must
 * not be kept across a load or clear.
 */
#include "Game/Menus/CarRentalTable.h"

#include <cstddef>
#include <cstdint>

#include "Game/Menus/MenuRecordFile.h"
#include "Generated/RecordReader.h"
#include "IO/FileSystem/FileSystemBase.h"
#include "lumora/os/Printer.h"

namespace
{
constexpr const char* kRentalTableTag = "CarRentalTable";
// A record takes at least its name's length word and three numbers.
constexpr std::int64_t kMinRecordBytes = 16;
} // namespace

bool CarRentalTable::load(const char* fileName)
{
	clear();
	if (fileName == nullptr)
	{
		lumora::os::Printer::logf(lumora::ELL_ERROR, "CarRentalTable: no file name; no rentals");
		return false;
	}
	CMenuRecordFile opened(fileName, kRentalTableTag, "no rentals", lumora::ELL_ERROR);
	FileSystemBase::File* file = opened.get();
	if (file == nullptr)
		return false;

	CRecordReader in(*file, fileName);
	std::int32_t count = 0;
	in.readInt32(count);
	// This comes before the reserve, so a damaged count cannot ask for a huge block. With 40 bytes
	// left a count of 2 passes (32) and 3 fails (48); the 64-bit product cannot overflow.
	if (!in.failed() && (count < 0 || std::int64_t(count) * kMinRecordBytes > in.bytesLeft()))
		in.fail("the rental count is negative or larger than the file can hold");
	std::vector<SRental> read;
	if (!in.failed())
		read.reserve(std::size_t(count));
	SRecordString name;
	for (std::int32_t i = 0; i < count && !in.failed(); ++i)
	{
		SRental rental;
		std::int32_t nameId = -1, price = 0, objectTemplate = -1;
		if (!in.readString(name, kRentalTableTag, __LINE__))
			break;
		rental.name = name.text != nullptr ? name.text : "";
		// The chain stops at the first failed read, so a record is added only with all three
		// numbers present.
		if (in.readInt32(nameId) && in.readInt32(price) && in.readInt32(objectTemplate))
		{
			rental.nameId = nameId;
			rental.price = price;
			rental.objectTemplate = objectTemplate;
			read.push_back(std::move(rental));
		}
	}
	// One name buffer serves all records and is released here once, ahead of the failure return.
	releaseRecordString(name);
	const std::int64_t rest = in.failed() ? 0 : in.bytesLeft();
	// The reader logged what it could not read; a table cut short is no table.
	if (in.failed())
		return false;
	if (rest > 0)
		lumora::os::Printer::logf(lumora::ELL_WARNING, "CarRentalTable: %s: %lld bytes after the %d rentals are ignored", fileName,
			static_cast<long long>(rest), count);
	rentals.swap(read);
	return true;
}

const CarRentalTable::SRental* CarRentalTable::get(int index) const
{
	if (index >= 0 && index < getCount())
		return &rentals[std::size_t(index)];
	lumora::os::Printer::logf(lumora::ELL_WARNING, "CarRentalTable::get: rental %d outside the %d rentals", index, getCount());
	return nullptr;
}
