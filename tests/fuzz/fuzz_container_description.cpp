// Any text as a container description for bdaewrite. A description the reader refuses names its
// line; one it reads is written, and the container written loads.
#include <cstdint>
#include <string>

#include "CDescriptionReader.h"
#include "lumora/collada/CResFileReader.h"
#include "lumora/collada/ContainerReadFile.h"
#include "lumora/io/IReadFile.h"
#include "resFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
	CDescriptionReader reader;
	if (!reader.read(std::string(reinterpret_cast<const char*>(data), size)))
	{
		if (reader.error().compare(0, 5, "line ") != 0)
			__builtin_trap();
		return 0;
	}
	std::string bytes = reader.file();
	lumora::io::IReadFile* file =
		lumora::io::createMemoryReadFile(&bytes[0], static_cast<int>(bytes.size()), "described.bdae", false);
	boost::intrusive_ptr<lumora::io::IReadFile> member = lumora::collada::getContainerReadFile(file, 0);
	file->drop();
	if (!member)
		__builtin_trap();
	lumora::res::File container("described.bdae");
	lumora::collada::CResFileReader fileReader(member.get());
	if (container.Init(&fileReader) != 0)
		__builtin_trap();
	return 0;
}
