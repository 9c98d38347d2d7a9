// The menus' records: the car-rental table "CarRentals.gmap" and the jump-to groups
// "ChapterScripts.pyarray", both in the generated record format.
#include <cstdint>
#include <iterator>
#include <string>

#include "CPackCollector.h"
#include "PackParts.h"
#include "SampleTown.h"
#include "fixtures/RecordWriter.h"

// Named after the file: the pack's sources share unity batches.
namespace menurecordspart
{
namespace st = sample_town;

constexpr const char* kPart = "menus";

std::string carRentals()
{
	RecordWriter w;
	w.writeInt32(static_cast<std::int32_t>(std::size(st::kCarRentals)));
	for (const st::SCarRental& rental : st::kCarRentals)
		w.writeString(rental.Icon).writeInt32(rental.NameId).writeInt32(rental.Price).writeInt32(rental.Template);
	return w.bytes();
}

std::string jumpToGroups()
{
	RecordWriter w;
	std::size_t next = 0;
	for (std::int32_t size : st::kJumpToGroupSizes)
	{
		w.writeInt32(size);
		for (std::int32_t i = 0; i < size; ++i)
			w.writeInt32(st::kJumpToScripts[next++]);
	}
	return w.bytes();
}

// Every script of the list belongs to one group.
constexpr std::int32_t groupedScripts()
{
	std::int32_t total = 0;
	for (std::int32_t size : st::kJumpToGroupSizes)
		total += size;
	return total;
}
static_assert(groupedScripts() == static_cast<std::int32_t>(std::size(st::kJumpToScripts)));
} // namespace menurecordspart

bool addMenuRecordsPart(SPackParts& parts)
{
	using namespace menurecordspart;
	bool ok = parts.Pack.addPackFile(st::kCarRentalsFile, carRentals(), kPart);
	ok = parts.Pack.addPackFile(st::kChapterScriptsFile, jumpToGroups(), kPart) && ok;
	return ok;
}
