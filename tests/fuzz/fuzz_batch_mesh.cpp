// The batch-mesh readers on arbitrary bytes. The first byte picks the reader: even values read the
// rest as one mesh-buffer stream record (bit 1: byte-swapped; bit 2: headers only); odd values
// put the rest in place of one member (byte / 2 mod 7) of a container that save wrote at start-up,
// so every run starts from a well-formed container and mutates one member inside a sound zip.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "lumora/io/CMemoryReadFile.h"
#include "lumora/io/CMemoryWriteFile.h"
#include "lumora/io/CZipReader.h"
#include "lumora/io/CZipWriter.h"
#include "lumora/os/Printer.h"
#include "lumora/scene/CBatchMesh.h"
#include "lumora/scene/StreamRecords.h"
#include "lumora/video/CMaterialRendererManager.h"
#include "lumora/video/CNullDriver.h"
#include "lumora/video/CNullShader.h"

namespace
{
using namespace lumora;
using Bytes = std::vector<std::uint8_t>;

struct SFixture;
// Stays null while SFixture's constructor runs and is set once that returns, so constructMaterial,
// which reads it, must not be reached from the constructor.
SFixture* Fixture = nullptr;

struct SFixture
{
	// Declared first so that it is built before Material and Members and destroyed after them;
	// Material comes from this driver's renderer manager.
	video::CNullDriver Driver{static_cast<IDevice*>(nullptr)};
	boost::intrusive_ptr<video::CMaterial> Material;
	std::vector<std::pair<std::string, Bytes>> Members;

	struct SSource : scene::CBatchMesh::IMaterialSource
	{
		boost::intrusive_ptr<video::CMaterial> constructMaterial(video::IVideoDriver*, std::uint32_t index) override
		{
			// Indices 0 to 3 share one material and higher ones get null, so a mutated index can
			// take either path.
			return index < 4 ? Fixture->Material : nullptr;
		}
	};
	static scene::CBatchMesh::IMaterialSource* open(io::IReadFile*, collada::CColladaFactory*, collada::CRootSceneNode*)
	{
		// The arguments are ignored, so the bytes of materials.bdae do not affect which materials
		// a load receives.
		return new SSource;
	}

	SFixture()
	{
		// The calls nest: the pass goes inside the open technique, the technique inside the open
		// renderer, and the value endMaterialRenderer returns looks up the finished renderer.
		video::CMaterialRendererManager& manager = *Driver.getMaterialRendererManager();
		boost::intrusive_ptr<const video::IShader> shader = new video::CNullShader(1, "fuzz", &Driver);
		manager.beginMaterialRenderer("fuzz", true);
		manager.beginTechnique("t", true);
		manager.addRenderPass(shader, video::detail::renderpass::SRenderState());
		manager.endTechnique(true, 0);
		Material = video::CMaterial::allocate(manager.getMaterialRenderer(manager.endMaterialRenderer()));
		scene::CBatchMesh::setMaterialSourceOpener(open);

		// Two batches of two segments over positions and a 16-bit triangle list.
		boost::intrusive_ptr<scene::CBatchMesh> mesh = new scene::CBatchMesh();
		for (int b = 0; b < 2; ++b)
		{
			mesh->addBatch();
			mesh->addSegment(3, 3, 0);
			mesh->addSegment(3, 3, 1);
			auto* xyz = new float[18];
			for (int i = 0; i < 18; ++i)
				xyz[i] = float(i + b);
			auto* indices = new std::uint16_t[6]{0, 1, 2, 3, 4, 5};
			auto streams = video::CVertexStreams::allocate(1u << video::EVA_POSITION);
			video::SVertexStream& p = *streams->getStream(video::EVA_POSITION);
			// 18 floats of 4 bytes make 72 bytes: six vertices at a stride of 12.
			p.Buffer = Driver.createBuffer(video::EBT_VERTEX, video::EBU_CLIENT, 72, xyz, true);
			p.ValueType = video::EVAVT_FLOAT, p.ComponentCount = 3, p.Stride = 12;
			streams->setVertexCount(6);
			// Six 16-bit indices take 12 bytes and form two triangles; their values 0 to 5 stay
			// within the six vertices.
			video::CPrimitiveStream ps(Driver.createBuffer(video::EBT_INDEX, video::EBU_CLIENT, 12, indices, true), 0, 6,
									   0, 6, video::EIT_16BIT, video::EPT_TRIANGLES);
			mesh->setBuffer(b, new scene::CMeshBuffer(streams, ps), Material);
		}
		mesh->sort(&Driver);
		mesh->initStaticSegmentBoundingBoxes();
		io::CMemoryWriteFile file(256);
		mesh->save(&file, &Driver, 0, true, true);
		Bytes archive(file.getBuffer(), file.getBuffer() + file.getBufferSize());
		io::CMemoryReadFile in(archive.data(), int(archive.size()), "seed", false);
		io::CZipReader zip(&in, false, false);
		// A name's position here is the number the first input byte selects, so reordering the
		// list changes what stored inputs mean.
		for (const char* name : {"header.bin", "segments_table.bin", "segment_streaming_info.bin", "batch_info.bin",
								 "segments_info.bin", "batch_data.bin"})
		{
			io::IReadFile* member = zip.openFile(name);
			// A member that cannot be opened is kept as an empty entry, so the later ones keep
			// their positions.
			Bytes bytes(member != nullptr ? std::size_t(member->getSize()) : 0);
			if (member != nullptr)
			{
				if (!bytes.empty())
					member->read(bytes.data(), unsigned(bytes.size()));
				member->drop();
			}
			Members.emplace_back(name, bytes);
		}
		// The seventh entry, at index 6, is one zero byte added by hand; the modulus in
		// readContainer follows the size of this list.
		Members.emplace_back("materials.bdae", Bytes{0});
	}
};

// The mode is even here: 0 loads the whole record, 2 swaps bytes, 4 reads headers only and 6 does
// both.
void readRecord(const std::uint8_t* data, std::size_t size, std::uint8_t mode)
{
	io::CMemoryReadFile file(const_cast<std::uint8_t*>(data), int(size), "record", false);
	const bool swap = (mode & 2) != 0;
	if (mode & 4)
	{
		io::SPrimitiveStreamDesc desc;
		io::loadHeadersAndSkipData(&file, desc, swap);
	}
	else
		io::loadMB(&file, swap, &Fixture->Driver);
}

void readContainer(const std::uint8_t* data, std::size_t size, std::uint8_t mode)
{
	io::CMemoryWriteFile archive(512);
	{
		io::CZipWriter zip(&archive);
		// Byte 1 replaces header.bin, 3 segments_table.bin and 13 materials.bdae; 15 gives 7 mod 7
		// and wraps to header.bin.
		const std::size_t replaced = (mode / 2) % Fixture->Members.size();
		for (std::size_t m = 0; m < Fixture->Members.size(); ++m)
		{
			const auto& member = Fixture->Members[m];
			if (m == replaced)
				zip.addNewFile(member.first.c_str(), data, unsigned(size));
			else
				zip.addNewFile(member.first.c_str(), member.second.data(), unsigned(member.second.size()));
		}
		// A zip's central directory comes last, so the archive must be closed before its buffer is
		// copied below.
		zip.close();
	}
	Bytes bytes(archive.getBuffer(), archive.getBuffer() + archive.getBufferSize());
	io::CMemoryReadFile file(bytes.data(), int(bytes.size()), "container", false);
	boost::intrusive_ptr<scene::CBatchMesh> mesh = new scene::CBatchMesh();
	// A refused container is a normal outcome; only an accepted one is looked through.
	if (mesh->load(&file, &Fixture->Driver, nullptr, nullptr, nullptr))
	{
		// A loaded mesh must hold together: every id leads to its record, every range to its data.
		for (std::uint32_t id = 0; id < mesh->getSegmentCount(); ++id)
		{
			boost::intrusive_ptr<scene::CMeshBuffer> batch;
			std::uint16_t first = 0;
			// No result is compared: the lookups are made so that a bad id or range in an accepted
			// mesh shows up as a crash or a sanitizer report.
			mesh->getSegment(id, batch, first);
			mesh->getBatchSegmentCenter(id);
		}
		mesh->getBoundingBox();
	}
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
	// Runs once, ahead of the fixture, so that building the seed container is already silent.
	static bool quiet = [] {
		os::Printer::setLogLevel(ELL_NONE);
		return true;
	}();
	(void)quiet;
	// Built on the first call and reused by every later run, so the readers must leave Members as
	// they are for runs to stay independent.
	static SFixture fixture;
	Fixture = &fixture;
	if (size == 0)
		return 0;
	if (data[0] & 1)
		readContainer(data + 1, size - 1, data[0]);
	else
		readRecord(data + 1, size - 1, data[0]);
	return 0;
}
