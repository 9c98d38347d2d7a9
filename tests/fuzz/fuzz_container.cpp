// Any bytes as a binary collada container: streamed (as they stand, which unwraps a zip, and
// wrapped as a zip's member) and in place. Every container that loads is dumped, which reads its
// whole record tree, and every part of its meshes is built as a mesh buffer on the null driver;
// loading, relocation, the readers and the mesh buffers must stay inside the container's memory.
#include <cstdint>
#include <string>
#include <vector>

#include "ContainerFuzz.h"
#include "lumora/collada/CResFileReader.h"
#include "lumora/collada/ContainerDump.h"
#include "lumora/collada/ContainerReadFile.h"
#include "lumora/collada/SBufferConfig.h"
#include "lumora/collada/SColladaScene.h"
#include "lumora/os/Printer.h"
#include "lumora/scene/CMeshBuffer.h"
#include "lumora/video/CNullDriver.h"
#include "resFile.h"

using namespace lumora;

namespace
{
constexpr std::int32_t kMaxParts = 64;

video::IVideoDriver* driver()
{
	static video::CNullDriver* made = new video::CNullDriver(static_cast<IDevice*>(nullptr));
	return made;
}

void exercise(const res::File& file)
{
	collada::dumpContainer(file);
	collada::SCollada* root = collada::getRoot(file);
	if (root == nullptr)
		return;
	collada::SGeometry* geometries = res::File::table(root->Geometries);
	if (geometries == nullptr)
		return;
	const collada::SBufferConfig client;
	std::vector<boost::intrusive_ptr<scene::CMeshBuffer>> buffers;
	for (std::int32_t g = 0; g < root->Geometries.Count && g < kMaxParts; ++g)
	{
		collada::SMesh* mesh = res::File::record(geometries[g].Mesh);
		if (mesh == nullptr)
			continue;
		for (std::int32_t p = 0; p < mesh->Parts.Count && p < kMaxParts; ++p)
			buffers.push_back(scene::CMeshBuffer::create(driver(), *mesh, static_cast<unsigned>(p), client, client));
	}
}

void loadStreamed(std::string bytes, std::int32_t driverType)
{
	io::IReadFile* file = io::createMemoryReadFile(bytes.empty() ? nullptr : &bytes[0], static_cast<int>(bytes.size()),
												   "fuzz.bdae", false);
	if (file == nullptr)
		return;
	boost::intrusive_ptr<io::IReadFile> member = collada::getContainerReadFile(file, driverType);
	file->drop();
	if (!member)
		return;
	collada::CResFileReader reader(member.get());
	res::File container("fuzz.bdae");
	if (container.Init(&reader) == 0)
		exercise(container);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
	if (size > (1u << 22))
		return 0;
	os::Printer::setLogLevel(ELL_NONE);
	const std::string bytes(reinterpret_cast<const char*>(data), size);
	loadStreamed(bytes, 2);
	loadStreamed(wrapInZip(bytes, collada::kNotQuantizedMemberName), 0);
	res::File inPlace("fuzz.bdae");
	if (inPlace.setImage(bytes.data(), static_cast<std::uint32_t>(bytes.size())) && inPlace.Init() == 0)
		exercise(inPlace);
	return 0;
}
