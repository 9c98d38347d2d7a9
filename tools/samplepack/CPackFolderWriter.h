#ifndef KESTRANE_TOOLS_SAMPLEPACK_CPACKFOLDERWRITER_H
#define KESTRANE_TOOLS_SAMPLEPACK_CPACKFOLDERWRITER_H

#include <string>
#include <vector>

class CPackCollector;

//! Writes a collected pack into a data folder without ever touching an existing pack: the pack's
//! files go into a temporary folder beside "_packMac", which is renamed to "_packMac" only once
//! every file (and the data folder's own files) is written. Any failure removes what this run
//! wrote, so an interrupted or failed run never leaves something that counts as a pack.
class CPackFolderWriter
{
public:
	//! The temporary folder's name inside the data folder.
	static constexpr const char* kTemporaryFolder = "_packMac.writing";

	explicit CPackFolderWriter(std::string dataFolder) : Data(std::move(dataFolder)) {}

	//! The pack form the data folder already holds ("DATA/_packMac" and the rest), or empty.
	std::string existingPack() const;

	//! Writes the pack; 0 when written, 1 with one line on stderr naming the folder or file that
	//! stopped it (a data folder that is not a folder, holds a pack or cannot be written).
	int write(const CPackCollector& pack);

private:
	bool writeFile(const std::string& path, const std::string& bytes);
	void removeWritten();

	std::string Data;
	std::string Temporary;
	std::vector<std::string> WrittenDataFiles; // files written beside the pack, removed on failure
};

#endif
