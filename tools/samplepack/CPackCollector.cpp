/*
 * Both public adders funnel into one private add, which refuses a duplicate name, keeps the first
 * file and latches a failure flag that is never reset.
 */
#include "CPackCollector.h"

#include <cstdio>

#include "SampleTown.h"

bool CPackCollector::addPackFile(const std::string& name, std::string bytes, const std::string& part)
{
	// The folder prefix goes on before the duplicate check, so "Res.array" is stored and compared
	// as "_packMac/Res.array".
	return add(std::string(sample_town::kPackFolder) + "/" + name, std::move(bytes), part, false);
}

bool CPackCollector::addDataFile(const std::string& name, std::string bytes, const std::string& part,
	bool keepExisting)
{
	return add(name, std::move(bytes), part, keepExisting);
}

bool CPackCollector::add(const std::string& name, std::string bytes, const std::string& part, bool keepExisting)
{
	if (find(name) != nullptr)
	{
		std::fprintf(stderr, "samplepack: %s is added twice (by %s and %s)\n", name.c_str(), find(name)->Part.c_str(),
			part.c_str());
		Refused = true;
		return false;
	}
	Files.push_back({name, std::move(bytes), part, keepExisting});
	return true;
}

// The pointer refers into the vector, so a later add may invalidate it.
const CPackCollector::SFile* CPackCollector::find(const std::string& name) const
{
	for (const SFile& f : Files)
		if (f.Name == name)
			return &f;
	return nullptr;
}
