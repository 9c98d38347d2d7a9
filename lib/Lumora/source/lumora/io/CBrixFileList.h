#ifndef LUMORA_IO_CBRIXFILELIST_H
#define LUMORA_IO_CBRIXFILELIST_H

#include <cstdint>
#include <vector>

#include "lumora/core/lumoraString.h"
#include "lumora/io/IFileList.h"

namespace lumora
{
namespace io
{

//! The entries of one folder listing, directories first, then by name ignoring case.
class CBrixFileList : public IFileList
{
public:
	CBrixFileList() = default;

	//! Adds one entry; sort() puts the entries in listing order.
	void addEntry(const char* name, const char* fullName, std::uint32_t size, bool isDirectory);
	void sort();

	int getFileCount() const override { return int(Files.size()); }
	const char* getFileName(int index) const override;
	//! The stored full name; one shorter than the plain name is first rebuilt from the list's path.
	const char* getFullFileName(int index) override;
	bool isDirectory(int index) const override;

private:
	struct SFileEntry
	{
		core::stringc Name;
		core::stringc FullName;
		std::uint32_t Size;
		bool IsDirectory;
	};

	core::stringc Path;
	std::vector<SFileEntry> Files;
};

} // namespace io
} // namespace lumora

#endif
