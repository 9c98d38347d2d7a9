// The "STSV" export of the current volumes: one vertex list and one 16-bit index list over all
// used slots, positions in world space.
#include <cstring>
#include <string>
#include <unordered_map>

#include "lumora/io/IFileSystem.h"
#include "lumora/io/IWriteFile.h"
#include "lumora/os/Printer.h"
#include "lumora/scene/CSceneManager.h"
#include "lumora/scene/CShadowVolumeSceneNode.h"

namespace lumora
{
namespace scene
{
namespace
{
// Collects the whole export in memory so that it reaches the file in one write. Numbers have their
// bytes reversed when the target order differs from the machine's; raw data such as the tag does
// not.
class CExportBytes
{
public:
	explicit CExportBytes(bool swap) : Swap(swap) {}
	void raw(const void* data, std::size_t size) { Bytes.append(static_cast<const char*>(data), size); }
	void u16(std::uint16_t value) { number(&value, 2); }
	void u32(std::uint32_t value) { number(&value, 4); }
	void f32(float value) { number(&value, 4); }
	const std::string& bytes() const { return Bytes; }

private:
	void number(const void* value, std::size_t size)
	{
		// Room for the widest number, 4 bytes. Reversal swaps the outer pairs inward: 2 bytes need
		// one swap, 34 12 becoming 12 34, and 4 bytes need two.
		char b[4];
		std::memcpy(b, value, size);
		if (Swap)
			for (std::size_t i = 0; i < size / 2; ++i)
				std::swap(b[i], b[size - 1 - i]);
		raw(b, size);
	}
	bool Swap;
	std::string Bytes;
};
} // namespace

std::int32_t CShadowVolumeSceneNode::save(io::IWriteFile* file, bool enabled, const core::CMatrix4<float>& transform,
										  os::E_ENDIAN byteOrder)
{
	if (!enabled || file == nullptr)
		return 0;
	// The loops below read the slots as the latest update left them, so the update has to come
	// first.
	updateShadowVolumes();
	// The caller's matrix counts for a node without a parent; otherwise the parent's
	// transformation wins.
	const core::CMatrix4<float>& toWorld = Parent != nullptr ? Parent->getAbsoluteTransformation() : transform;
	std::vector<core::vector3d<float>> positions;
	std::vector<std::uint16_t> indices;
	// Maps a slot's vertex to its number in the file, so a vertex shared by triangles is stored
	// once. firstKey grows by the capacity of each finished slot, which keeps slots apart: after a
	// first slot of capacity 100, vertex 5 of the second has key 105.
	std::unordered_map<std::uint64_t, std::uint32_t> numbers;
	std::uint64_t firstKey = 0;
	for (std::uint32_t k = 0; k < ShadowVolumesUsed; ++k)
	{
		const SShadowVolume& volume = ShadowVolumes[k];
		for (std::uint32_t i = 0; i < volume.indexCount; ++i)
		{
			const std::uint32_t vertex = volume.getIndex(i);
			// A known key keeps its number; a new one takes the current list length, which is the
			// place push_back fills next.
			const auto [where, added] = numbers.emplace(firstKey + vertex, static_cast<std::uint32_t>(positions.size()));
			if (added)
			{
				// The file numbers its vertices with 16 bits, and stores their count in 16 bits too.
				if (positions.size() >= 0xFFFF)
				{
					// The 65535th vertex still passes, with index 65534; the next distinct one
					// stops the export before any byte is written.
					os::Printer::log("Shadow volume export: too many vertices for the file's 16-bit indices",
									 file->getFileName(), ELL_ERROR);
					return 0;
				}
				core::vector3d<float> world;
				toWorld.transformVect(world, volume.vertices[vertex]);
				positions.push_back(world);
			}
			indices.push_back(static_cast<std::uint16_t>(where->second));
		}
		firstKey += volume.vertexCapacity;
	}
	CExportBytes out(os::isByteSwapped(byteOrder));
	out.raw("STSV", 4);
	out.u16(0x1234);
	const std::uint8_t zfail = ZFail ? 1 : 0;
	out.raw(&zfail, 1);
	for (const core::vector3d<float>* corner : {&Box.MinEdge, &Box.MaxEdge})
	{
		out.f32(corner->X);
		out.f32(corner->Y);
		out.f32(corner->Z);
	}
	out.u32(static_cast<std::uint32_t>(positions.size()));
	for (const core::vector3d<float>& p : positions)
	{
		out.f32(p.X);
		out.f32(p.Y);
		out.f32(p.Z);
	}
	out.u32(static_cast<std::uint32_t>(indices.size()));
	for (const std::uint16_t index : indices)
		out.u16(index);
	out.u16(0);
	out.u16(static_cast<std::uint16_t>(positions.size()));
	const std::string& bytes = out.bytes();
	return file->write(bytes.data(), static_cast<unsigned int>(bytes.size()));
}

std::int32_t CShadowVolumeSceneNode::save(const char* fileName, bool enabled, const core::CMatrix4<float>& transform)
{
	if (!enabled || fileName == nullptr)
		return 0;
	io::IFileSystem* files = SceneManager != nullptr ? SceneManager->getFileSystem() : nullptr;
	io::IWriteFile* file = files != nullptr ? files->createAndWriteFile(fileName, false) : nullptr;
	if (file == nullptr)
	{
		os::Printer::log("Shadow volume export: cannot create the file", fileName, ELL_ERROR);
		return 0;
	}
	const std::int32_t written = save(file, enabled, transform, os::EE_NATIVE);
	// Gives back the reference obtained from createAndWriteFile, once the export is done with the
	// file.
	file->drop();
	return written;
}

} // namespace scene
} // namespace lumora
