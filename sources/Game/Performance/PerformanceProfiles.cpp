/*
 * Chooses one performance profile and makes it the process's current one. ProfileKeyForRenderer
 * turns the renderer text into a key, SelectPerformanceProfile turns the key into an index, and
 * LoadPerformanceProfile reads the record at that index and derives the broad-phase limits from
 * it. The last two steps meet in the global index, so the selection has to run before the load.
 */
#include "Game/Performance/PerformanceProfiles.h"

#include <cstring>

#include <brix/StringUtils.h>

#include "IO/DataStream/EndianStream.h"
#include "IO/DataStream/FileBufferStream.h"
#include "lumora/io/CMissingDataFile.h"
#include "lumora/os/Printer.h"

PerformanceProfile gPerformanceProfile;
std::int32_t gPerformanceProfileIndex = 0;

namespace
{

constexpr int kReadMode = 1;
// Far distances beyond this need the larger broad phase.
constexpr float kLargeWorldFar = 7500.0f;

// The small-world branch leaves the proxy limit alone and takes eight pairs per proxy: 2048
// proxies give 16384 pairs. The mask is the pair count minus one, here 16383, which selects the
// low bits only while the count is a power of two.
void SetBroadPhaseLimits(const PerformanceProfile& profile)
{
	std::int32_t pairs;
	if (static_cast<float>(profile.perfFarHighRes) > kLargeWorldFar)
	{
		gBroadPhaseMaxProxies = 4096;
		pairs = 32768;
	}
	else
		pairs = gBroadPhaseMaxProxies * 8;
	gBroadPhaseMaxPairs = pairs;
	gBroadPhasePairCapacity = pairs;
	gBroadPhasePairMask = pairs - 1;
}

} // namespace

const char* ProfileKeyForRenderer(const char* renderer)
{
	static const char* const kOldGpu = "PowerVR MBX";
	static const char* const kNewGpu = "PowerVR SGX";
	// Null is tested first because strncmp may not be given it.
	return renderer != nullptr && std::strncmp(renderer, kOldGpu, 11) == 0 ? kOldGpu : kNewGpu;
}

void SelectPerformanceProfile(const char* key, const char* selectorFile)
{
	FileBufferStream file(selectorFile, kReadMode);
	EndianStream in(file, 0);
	// Set before any check, so the failure returns below leave profile 0 selected.
	gPerformanceProfileIndex = 0;
	if (in.BytesLeft() <= 0)
	{
		if (!lumora::io::CMissingDataFile::report(selectorFile, "profile selector", "profile 0"))
			lumora::os::Printer::logf(lumora::ELL_WARNING, "%s: empty; profile 0", selectorFile);
		return;
	}
	const std::int32_t count = in.ReadInt32();
	// Every profile needs at least its 4-byte key count.
	if (count < 0 || std::int64_t(count) * 4 > in.BytesLeft())
	{
		lumora::os::Printer::logf(lumora::ELL_ERROR, "%s: refused a profile count of %d", selectorFile, count);
		return;
	}
	for (std::int32_t i = 0; i < count; ++i)
	{
		const std::int32_t keys = in.ReadInt32();
		// The product is taken in 64 bits: a count of 0x40000000 times 4 would overflow an int32.
		if (keys < 0 || std::int64_t(keys) * 4 > in.BytesLeft())
		{
			lumora::os::Printer::logf(lumora::ELL_ERROR, "%s: refused a key count of %d in profile %d", selectorFile,
									  keys, i);
			return;
		}
		for (std::int32_t k = 0; k < keys; ++k)
		{
			char* name = in.ReadAndAllocateString();
			const bool match = key != nullptr && brix::Stricmp(name, key) == 0;
			EndianStream::FreeString(name);
			// Tested before the match is used, so a name cut short by the end of the file cannot
			// select a profile.
			if (in.HasFailed())
			{
				lumora::os::Printer::logf(lumora::ELL_ERROR, "%s: ends inside profile %d; profile 0", selectorFile, i);
				return;
			}
			if (match)
			{
				gPerformanceProfileIndex = i;
				return;
			}
		}
	}
}

bool LoadPerformanceProfile(const char* fileName)
{
	FileBufferStream file(fileName, kReadMode);
	EndianStream in(file, 0);
	const std::int64_t length = in.BytesLeft();
	if (length < 4)
	{
		// No file, or one too short to hold its count: a record of zeros, as the typed reads give.
		const char* next = "using an empty performance profile";
		// A file of 1 to 3 bytes exists, so it skips the missing-file report and is logged as too
		// short.
		if (length > 0 || !lumora::io::CMissingDataFile::report(fileName, "performance profiles", next))
			lumora::os::Printer::logf(lumora::ELL_WARNING, "%s: too short; %s", fileName, next);
		gPerformanceProfile = PerformanceProfile();
		SetBroadPhaseLimits(gPerformanceProfile);
		return true;
	}
	const std::int32_t count = in.ReadInt32();
	if (gPerformanceProfileIndex < 0 || gPerformanceProfileIndex >= count)
	{
		lumora::os::Printer::logf(lumora::ELL_ERROR, "%s: no profile %d among %d", fileName, gPerformanceProfileIndex,
								  count);
		return false;
	}
	std::int32_t size = in.ReadInt32();
	// With index 2, two records are skipped and the third's size is read, which leaves the stream
	// at that record's first byte.
	for (std::int32_t passed = 0; passed < gPerformanceProfileIndex; ++passed)
	{
		if (size < 0 || size > in.BytesLeft())
		{
			lumora::os::Printer::logf(lumora::ELL_ERROR, "%s: refused a profile size of %d", fileName, size);
			return false;
		}
		in.Skip(size);
		size = in.ReadInt32();
	}
	PerformanceProfile profile;
	profile.read(in);
	gPerformanceProfile = profile;
	SetBroadPhaseLimits(gPerformanceProfile);
	return true;
}

void ResetPerformanceProfiles()
{
	gPerformanceProfile = PerformanceProfile();
	gPerformanceProfileIndex = 0;
	// Restored here because SetBroadPhaseLimits can raise the proxy limit but does not lower it.
	gBroadPhaseMaxProxies = 2048;
	gBroadPhaseMaxPairs = 16384;
	gBroadPhasePairCapacity = 16384;
	gBroadPhasePairMask = 16383;
}
