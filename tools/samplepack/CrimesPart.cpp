// The crimes area: the points each crime adds at each wanted level.
#include <iterator>

#include "CPackCollector.h"
#include "PackParts.h"
#include "SampleTown.h"
#include "fixtures/MayhemWriter.h"

namespace
{
constexpr const char* kCrimesPartName = "crimes";
namespace st = sample_town;
} // namespace

bool addCrimesPart(SPackParts& parts)
{
	mayhem_writer::Rows rows;
	for (const auto& kind : st::kCrimePoints)
		rows.emplace_back(std::begin(kind), std::end(kind));
	return parts.Pack.addPackFile(st::kMayhemFile, mayhem_writer::file(rows), kCrimesPartName);
}
