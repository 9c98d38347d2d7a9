/*
 * Builds a small batch mesh, saves it once per byte order and unpacks each result into named byte
 * arrays, from which archive() packs a new container with one member swapped for fuzz input. The
 * constructor does the costly work, so a run only needs the repacking. It also installs a material
 * opener that reaches the fixture through a shared pointer, so the fixture has to stay alive and
 * in place while meshes are being loaded.
 */
#ifndef KESTRANE_TESTS_FUZZ_STREAMEDBATCHFUZZ_H
#define KESTRANE_TESTS_FUZZ_STREAMEDBATCHFUZZ_H

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "lumora/io/CMemoryReadFile.h"
#include "lumora/io/CMemoryWriteFile.h"
#include "lumora/io/CZipReader.h"
#include "lumora/io/CZipWriter.h"
#include "lumora/scene/CStreamedBatchMesh.h"
#include "lumora/video/CMaterialRendererManager.h"
#include "lumora/video/CNullDriver.h"
#include "lumora/video/CNullShader.h"

// The streamed batch mesh's fuzz fixture: a null driver with one material every batch index
// names, and the members of streamed containers that save writes in both byte orders.
namespace streamedfuzz
{
using Bytes = std::vector<std::uint8_t>;
using Members = std::vector<std::pair<std::string, Bytes>>;

struct SStreamedFuzzFixture;
// The opener is a plain function with no context argument, so the sources it makes find the
// fixture here. The pointer is null until a fixture is constructed.
inline SStreamedFuzzFixture*& currentStreamedFixture()
{
	static SStreamedFuzzFixture* fixture = nullptr;
	return fixture;
}

struct SStreamedFuzzFixture
{
	lumora::video::CNullDriver Driver{static_cast<lumora::IDevice*>(nullptr)};
	boost::intrusive_ptr<lumora::video::CMaterial> Material;
	Members ByOrder[2]; // little-endian, big-endian

	struct SSource : lumora::scene::CBatchMesh::IMaterialSource
	{
		boost::intrusive_ptr<lumora::video::CMaterial> constructMaterial(lumora::video::IVideoDriver*, std::uint32_t index) override
		{
			// Indices 0 to 7 share the one material; from 8 on the answer is null, so input can
			// also reach the case of a missing material.
			return index < 8 ? currentStreamedFixture()->Material : nullptr;
		}
	};
	static lumora::scene::CBatchMesh::IMaterialSource* open(lumora::io::IReadFile*, lumora::collada::CColladaFactory*,
															 lumora::collada::CRootSceneNode*)
	{
		return new SSource;
	}

	SStreamedFuzzFixture()
	{
		using namespace lumora;
		currentStreamedFixture() = this;
		video::CMaterialRendererManager& manager = *Driver.getMaterialRendererManager();
		boost::intrusive_ptr<const video::IShader> shader = new video::CNullShader(1, "fuzz", &Driver);
		manager.beginMaterialRenderer("streamed", true);
		manager.beginTechnique("t", true);
		manager.addRenderPass(shader, video::detail::renderpass::SRenderState());
		manager.endTechnique(true, 0);
		Material = video::CMaterial::allocate(manager.getMaterialRenderer(manager.endMaterialRenderer()));
		scene::CBatchMesh::setMaterialSourceOpener(open);
		// Two batches of three segments: positions and a 16-bit triangle list per segment.
		boost::intrusive_ptr<scene::CBatchMesh> mesh = new scene::CBatchMesh();
		for (int b = 0; b < 2; ++b)
		{
			mesh->addBatch();
			for (int k = 0; k < 3; ++k)
				mesh->addSegment(3, 3, std::int16_t(k));
			// Nine vertices of three floats: 27 values, 108 bytes at a stride of 12. The second
			// batch doubles the values, so the two batches' data differ.
			auto* xyz = new float[27];
			for (int i = 0; i < 27; ++i)
				xyz[i] = float(i * (b + 1));
			auto* indices = new std::uint16_t[9]{0, 1, 2, 3, 4, 5, 6, 7, 8};
			auto streams = video::CVertexStreams::allocate(1u << video::EVA_POSITION);
			video::SVertexStream& p = *streams->getStream(video::EVA_POSITION);
			p.Buffer = Driver.createBuffer(video::EBT_VERTEX, video::EBU_CLIENT, 108, xyz, true);
			p.ValueType = video::EVAVT_FLOAT, p.ComponentCount = 3, p.Stride = 12;
			streams->setVertexCount(9);
			// Nine 16-bit indices take 18 bytes and form three triangles, one for each segment of
			// three vertices.
			video::CPrimitiveStream ps(Driver.createBuffer(video::EBT_INDEX, video::EBU_CLIENT, 18, indices, true), 0, 9, 0, 9,
									   video::EIT_16BIT, video::EPT_TRIANGLES);
			mesh->setBuffer(b, new scene::CMeshBuffer(streams, ps), Material);
		}
		for (int order = 0; order < 2; ++order)
		{
			io::CMemoryWriteFile file(256);
			mesh->save(&file, &Driver, order, true, true);
			Bytes archive(file.getBuffer(), file.getBuffer() + file.getBufferSize());
			io::CMemoryReadFile in(archive.data(), int(archive.size()), "seed", false);
			io::CZipReader zip(&in, false, false);
			for (const char* name : {"header.bin", "segments_table.bin", "segment_streaming_info.bin", "batch_info.bin",
									 "segments_info.bin", "batch_data.bin"})
			{
				io::IReadFile* member = zip.openFile(name);
				// A member that cannot be opened is kept as an empty entry, so positions in
				// ByOrder mean the same in both orders: 0 is header.bin and 5 is batch_data.bin.
				Bytes bytes(member != nullptr ? std::size_t(member->getSize()) : 0);
				if (member != nullptr)
				{
					if (!bytes.empty())
						member->read(bytes.data(), unsigned(bytes.size()));
					member->drop();
				}
				ByOrder[order].emplace_back(name, bytes);
			}
			// Added by hand as member 6. Its content does not affect the materials, since open()
			// ignores the file it is given.
			ByOrder[order].emplace_back("materials.bdae", Bytes{0, 0});
		}
	}
	~SStreamedFuzzFixture() { lumora::scene::CBatchMesh::setMaterialSourceOpener(nullptr); }

	//! The container of one byte order with member `replaced` (none past the end) taking bytes.
	Bytes archive(int order, std::size_t replaced, const std::uint8_t* data, std::size_t size) const
	{
		lumora::io::CMemoryWriteFile out(512);
		{
			// The inner scope closes and destroys the writer before the buffer is copied out.
			lumora::io::CZipWriter zip(&out);
			for (std::size_t m = 0; m < ByOrder[order].size(); ++m)
			{
				const auto& member = ByOrder[order][m];
				// With seven members, a replaced of 7 or more keeps them all as saved. The order
				// must be 0 or 1, as it indexes ByOrder unchecked.
				if (m == replaced)
					zip.addNewFile(member.first.c_str(), data, unsigned(size));
				else
					zip.addNewFile(member.first.c_str(), member.second.data(), unsigned(member.second.size()));
			}
			zip.close();
		}
		return Bytes(out.getBuffer(), out.getBuffer() + out.getBufferSize());
	}
};

} // namespace streamedfuzz

#endif
