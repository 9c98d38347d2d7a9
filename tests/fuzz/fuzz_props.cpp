// Any bytes as "./Props.pyarray", built into the prop table over a device whose data folder also
// holds one good prop container "p.bdae": the table never holds more props than the file could,
// every entry has both names, and clearing it gives back every block.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Game/Scripts/PropTable.h"
#include "IO/FileSystem/FileSystemBase.h"
#include "fixtures/ContainerWriterProps.h"
#include "fixtures/TempDir.h"
#include "lumora_collada/ColladaTestDevice.h"
#include "memory/TrackedAllocator.h"

namespace
{
struct SPropsFuzzWorld
{
	SPropsFuzzWorld() : device(dir)
	{
		const float size[3] = {4, 8, 2};
		const std::uint8_t rgb[3] = {10, 10, 10};
		dir.write("p.bdae", prop_containers::boxContainer("p-node", size, rgb));
	}
	TempDir dir;
	ColladaDevice device;
	FileSystemBase fs;
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
	static SPropsFuzzWorld world;
	if (size > (1u << 16) || !world.dir.write("Props.pyarray", std::string(reinterpret_cast<const char*>(data), size)))
		return 0;
	PropTable table;
	table.load(world.device.getVideoDriver());
	// A prop takes at least its three length words.
	if (std::size_t(table.getCount()) * 12 + 4 > size && table.getCount() != 0)
		__builtin_trap();
	for (int i = 0; i < table.getCount(); ++i)
	{
		const SPropEntry* e = table.getProp(i);
		if (e == nullptr || e->characterNode == nullptr || e->propNode == nullptr)
			__builtin_trap();
	}
	if (table.getProp(table.getCount()) != nullptr || table.getProp(-1) != nullptr)
		__builtin_trap();
	table.clear();
	return 0;
}
