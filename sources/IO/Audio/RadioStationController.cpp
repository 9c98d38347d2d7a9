/*
 * Reads the radio's stations and advertisements once, at construction, and hands out their ids in
 * random order. Each list is a deck: draw removes the id it returns and refills from the source
 * when none are left. The pick methods answer -1 for an unknown station or an empty list.
 */
#include "IO/Audio/RadioStationController.h"

#include "IO/DataStream/EndianStream.h"
#include "IO/DataStream/FileBufferStream.h"
#include "IO/DataStream/FileStream.h"
#include "lumora/io/CMissingDataFile.h"
#include "lumora/os/Printer.h"
#include "lumora/os/Randomizer.h"

namespace
{
//! A count read from the stream, or -1 when it is negative or more ids than the bytes left hold.
int readCount(EndianStream& in, std::int64_t bytesPerEntry)
{
	const std::int32_t count = in.ReadInt32();
	const std::int64_t left = in.BytesLeft();
	// A negative byte count from the stream skips the size test. The 64-bit product keeps a large
	// count from wrapping.
	if (count < 0 || (left >= 0 && (std::int64_t)count * bytesPerEntry > left))
		return -1;
	return count;
}

bool readIds(EndianStream& in, std::vector<std::int32_t>& ids)
{
	const int count = readCount(in, 4);
	if (count < 0)
		return false;
	ids.resize(count);
	for (int i = 0; i < count; ++i)
		ids[i] = in.ReadInt32();
	return true;
}
} // namespace

int RadioStationController::Deck::draw()
{
	// With ids 5, 7 and 9, three draws return each once in some order, and the fourth starts a new
	// round. Nothing carries over between rounds, so the last id of one can open the next.
	if (left.empty())
		left = source;
	if (left.empty())
		return -1;
	const int i = lumora::os::Randomizer::rand() % static_cast<int>(left.size());
	const int id = left[i];
	left.erase(left.begin() + i);
	return id;
}

RadioStationController::RadioStationController()
{
	loadStations();
	loadAds();
}

void RadioStationController::loadStations()
{
	FileBufferStream file(kStationFile, FileStream::kModeRead);
	EndianStream in(file, 0);
	if (in.BytesLeft() <= 0 && lumora::io::CMissingDataFile::report(kStationFile, "radio", "no stations"))
		return;
	// Each station holds at least its two counts and the last value.
	const int count = in.BytesLeft() >= 4 ? readCount(in, 12) : -1;
	if (count < 0)
	{
		lumora::os::Printer::logf(lumora::ELL_WARNING, "Radio: %s is damaged; no stations", kStationFile);
		return;
	}
	stations.resize(count);
	for (int i = 0; i < count; ++i)
	{
		Station& s = stations[i];
		if (!readIds(in, s.listA.source) || !readIds(in, s.listB.source))
		{
			lumora::os::Printer::logf(lumora::ELL_WARNING, "Radio: %s ends inside station %d", kStationFile, i);
			// Only the stations read whole are kept: a failure inside station 2 leaves 0 and 1.
			stations.resize(i);
			return;
		}
		// Reading this keeps the stream aligned with the next station's first count.
		s.unused = in.ReadInt32();
		s.listA.left = s.listA.source;
		s.listB.left = s.listB.source;
	}
}

void RadioStationController::loadAds()
{
	FileBufferStream file(kAdFile, FileStream::kModeRead);
	EndianStream in(file, 0);
	if (in.BytesLeft() <= 0 && lumora::io::CMissingDataFile::report(kAdFile, "radio", "no advertisements"))
		ads.source.clear();
	else if (in.BytesLeft() < 4 || !readIds(in, ads.source))
	{
		ads.source.clear();
		lumora::os::Printer::logf(lumora::ELL_WARNING, "Radio: %s is damaged; no advertisements", kAdFile);
	}
	// After a failure both sides are empty, so pickAd answers -1.
	ads.left = ads.source;
}

int RadioStationController::pickAd()
{
	return ads.draw();
}

int RadioStationController::pickFromListA(int station)
{
	if (station < 0 || station >= getStationCount())
		return -1;
	return stations[station].listA.draw();
}

int RadioStationController::pickFromListB(int station)
{
	if (station < 0 || station >= getStationCount())
		return -1;
	return stations[station].listB.draw();
}
