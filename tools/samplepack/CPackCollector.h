#ifndef KESTRANE_TOOLS_SAMPLEPACK_CPACKCOLLECTOR_H
#define KESTRANE_TOOLS_SAMPLEPACK_CPACKCOLLECTOR_H

#include <string>
#include <vector>

//! Every file samplepack writes, in the order the parts add them. A name is a path relative to
//! the data folder ("_packMac/Res.array", "ologo.m4v"); a name added twice is refused, so two
//! parts can never write one file (a shared file is written once and filled through a registry).
class CPackCollector
{
public:
	//! One file: its name, its bytes and the area that wrote it.
	struct SFile
	{
		std::string Name;
		std::string Bytes;
		std::string Part;
		bool KeepExisting; // an existing file of that name is kept, not replaced
	};

	//! Adds a file of the pack folder; false (with a line on stderr) for a name already added.
	bool addPackFile(const std::string& name, std::string bytes, const std::string& part);
	//! Adds a file beside the pack, in the data folder itself; with keepExisting a file already
	//! there is left as it is.
	bool addDataFile(const std::string& name, std::string bytes, const std::string& part, bool keepExisting);

	//! False once an add was refused.
	bool ok() const { return !Refused; }
	const std::vector<SFile>& files() const { return Files; }
	//! The file of that name, or null.
	const SFile* find(const std::string& name) const;

private:
	bool add(const std::string& name, std::string bytes, const std::string& part, bool keepExisting);

	std::vector<SFile> Files;
	bool Refused = false;
};

#endif
