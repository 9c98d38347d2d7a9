// A saved batch container completed with its "materials.bdae" member: the collada reader gives
// each batch the material of its own index, and containers loaded one after another keep their
// own materials.
#include <gtest/gtest.h>

#include <cstring>

#include "fixtures/ContainerWriterBatch.h"
#include "fixtures/LogCapture.h"
#include "lumora/collada/CBatchMaterialSource.h"
#include "lumora/collada/CResFileManager.h"
#include "lumora/io/CMemoryReadFile.h"
#include "lumora/io/CMemoryWriteFile.h"
#include "lumora/scene/CBatchMesh.h"
#include "lumora/video/CMaterialRenderer.h"
#include "lumora/video/CMaterialRendererManager.h"
#include "lumora/video/CNullShader.h"
#include "lumora_collada/ColladaTestDevice.h"

namespace batch_materials_test
{
using namespace lumora;
using scene::CBatchMesh;

// Fixture that routes a batch mesh's material loading through the collada reader. The opener is
// set by a static call and would outlast the test, so the destructor takes it out again before the
// device goes.
struct BatchMaterialsTest : ::testing::Test
{
	BatchMaterialsTest() : device(new ColladaDevice(dir))
	{
		CBatchMesh::setMaterialSourceOpener(&collada::CBatchMaterialSource::open);
	}
	~BatchMaterialsTest() override
	{
		CBatchMesh::setMaterialSourceOpener(nullptr);
		device->drop();
	}
	video::IVideoDriver& driver() { return *device->getVideoDriver(); }

	boost::intrusive_ptr<video::IBuffer> owned(video::E_BUFFER_TYPE type, const void* bytes, std::size_t size)
	{
		// The bytes are copied to the heap because callers pass local arrays that end with their
		// loop pass, while the buffer lives on in the mesh.
		auto* data = new std::uint8_t[size];
		std::memcpy(data, bytes, size);
		return driver().createBuffer(type, video::EBU_CLIENT, unsigned(size), data, true);
	}
	//! A saved mesh of `batches` batches of one triangle each, every batch drawn with a one-pass
	//! material.
	std::string savedMesh(std::uint32_t batches)
	{
		video::CMaterialRendererManager& manager = *driver().getMaterialRendererManager();
		// The counter gives every call its own renderer name, "saved 1", "saved 2" and so on, so a
		// second mesh does not meet the first one's renderer in the manager.
		manager.beginMaterialRenderer(("saved " + std::to_string(++made)).c_str(), true);
		manager.beginTechnique("t", true);
		manager.addRenderPass(new video::CNullShader(3, "s", &driver()), {});
		manager.endTechnique(true, 0);
		// All batches share this one material. Its renderer is named differently from the effects
		// the tests ask for, so a loaded batch that still had it would fail the name checks.
		const auto material = video::CMaterial::allocate(manager.getMaterialRenderer(manager.endMaterialRenderer()), "m");
		boost::intrusive_ptr<CBatchMesh> mesh = new CBatchMesh();
		for (std::uint32_t b = 0; b < batches; ++b)
		{
			mesh->addBatch();
			mesh->addSegment(3, 3, 0);
			// The first corner's x is the batch number, so the batches hold different geometry:
			// batch 2 starts at (2, 0, 0).
			const float xyz[9] = {float(b), 0, 0, 1, 0, 0, 0, 1, 0};
			const std::uint16_t indices[3] = {0, 1, 2};
			auto streams = video::CVertexStreams::allocate(1u << video::EVA_POSITION);
			video::SVertexStream& p = *streams->getStream(video::EVA_POSITION);
			p.Buffer = owned(video::EBT_VERTEX, xyz, sizeof xyz);
			// Tightly packed positions: 3 floats of 4 bytes make a stride of 12. The index buffer
			// below is likewise 3 indices of 2 bytes, 6 in all.
			p.ValueType = video::EVAVT_FLOAT, p.ComponentCount = 3, p.Stride = 12;
			streams->setVertexCount(3);
			streams->updateStates(false);
			mesh->setBuffer(b, new scene::CMeshBuffer(streams, video::CPrimitiveStream(owned(video::EBT_INDEX, indices, 6), 0, 3, 0, 3,
																				 video::EIT_16BIT, video::EPT_TRIANGLES)),
							material);
		}
		mesh->sort(&driver());
		io::CMemoryWriteFile file(256);
		EXPECT_TRUE(mesh->save(&file, &driver(), 0, true, false));
		// The size is passed explicitly because the container is binary, and a zero byte would
		// otherwise end the string early.
		return std::string(reinterpret_cast<const char*>(file.getBuffer()), file.getBufferSize());
	}
	boost::intrusive_ptr<CBatchMesh> loaded(std::string bytes)
	{
		// The string is taken by value so that data() gives a writable pointer, and it outlives
		// the file that reads from it. A failed load comes back as a null pointer, which callers
		// check first.
		io::CMemoryReadFile file(bytes.data(), int(bytes.size()), "city.bat", false);
		boost::intrusive_ptr<CBatchMesh> mesh = new CBatchMesh();
		return mesh->load(&file, &driver(), nullptr, nullptr, nullptr) ? mesh : nullptr;
	}

	TempDir dir;
	ColladaDevice* device;
	int made = 0;
};

TEST_F(BatchMaterialsTest, EachBatchTakesTheMaterialOfItsOwnIndex)
{
	std::string completed, error;
	// Two effects for three batches: batch 0 gets "rock", batch 1 "grass", and batch 2, past the
	// end of the list, repeats the last one.
	ASSERT_TRUE(batch_materials::addMaterials(savedMesh(3), {"rock", "grass"}, completed, error)) << error;
	const boost::intrusive_ptr<CBatchMesh> mesh = loaded(completed);
	ASSERT_TRUE(mesh);
	ASSERT_EQ(mesh->getMeshBufferCount(), 3u);
	const char* effects[3] = {"rock", "grass", "grass"};
	for (std::uint32_t b = 0; b < 3; ++b)
	{
		SCOPED_TRACE(b);
		ASSERT_TRUE(mesh->getMaterial(b));
		EXPECT_EQ(std::string(mesh->getMaterial(b)->getName().c_str()), "batch" + std::to_string(b));
		EXPECT_STREQ(mesh->getMaterial(b)->getMaterialRenderer()->getName(), effects[b]);
		// GL's defaults: a stored state of zeros would write no colour and test no depth.
		const video::CMaterialRenderer& renderer = *mesh->getMaterial(b)->getMaterialRenderer();
		// The technique count is asserted first because the next line indexes technique 0.
		ASSERT_GT(renderer.getTechniqueCount(), 0u);
		EXPECT_TRUE(renderer.getTechnique(0).passes[0].renderState == video::detail::renderpass::SRenderState());
	}

	// Completing again replaces the member instead of adding a second one; with containers kept
	// loaded, the next batch container still reads its own materials, and none stays registered.
	device->manager().setAutoUnload(false);
	// Counted before the second load, so that a container left behind in the registry shows up as
	// a difference.
	const std::size_t registered = device->manager().getRegistry().size();
	std::string twice;
	// One effect now serves all three batches. Batch 2 was "grass" before, so reading "sand" shows
	// that neither the old member nor the earlier container was used.
	ASSERT_TRUE(batch_materials::addMaterials(completed, {"sand"}, twice, error)) << error;
	const boost::intrusive_ptr<CBatchMesh> again = loaded(twice);
	ASSERT_TRUE(again);
	EXPECT_STREQ(again->getMaterial(2)->getMaterialRenderer()->getName(), "sand")
		<< "a container loaded after another reads its own materials";
	EXPECT_EQ(device->manager().getRegistry().size(), registered);
}

TEST_F(BatchMaterialsTest, ATextureInputPerMaterialNamesItsImageOnce)
{
	// Two materials on one page and a third on another: each image is written once, and loading
	// the container asks the texture hook for each.
	CountingResFactory textures;
	device->manager().setResFactory(&textures);
	std::string completed, error;
	// The images go by batch index: batches 0 and 1 use page.tga and batch 2 uses other.tga, all
	// with the single effect "town".
	ASSERT_TRUE(batch_materials::addMaterials(savedMesh(3), {"town"}, completed, error, {"page.tga", "page.tga", "other.tga"}))
		<< error;
	const boost::intrusive_ptr<CBatchMesh> mesh = loaded(completed);
	// The hook is a local of this test while the manager belongs to the fixture's device, so it is
	// taken out as soon as loading is done and ahead of the checks below.
	device->manager().setResFactory(nullptr);
	ASSERT_TRUE(mesh);
	// Comparing the whole list checks number and order together: three inputs give two requests,
	// in order of first use.
	EXPECT_EQ(textures.Names, (std::vector<std::string>{"page.tga", "other.tga"}));
	for (std::uint32_t b = 0; b < 3; ++b)
	{
		ASSERT_TRUE(mesh->getMaterial(b)) << b;
		EXPECT_STREQ(mesh->getMaterial(b)->getMaterialRenderer()->getName(), "town");
		// A texture input must not disturb the render state, which still has to equal a
		// default-constructed one.
		EXPECT_TRUE(mesh->getMaterial(b)->getMaterialRenderer()->getTechnique(0).passes[0].renderState ==
					video::detail::renderpass::SRenderState());
	}
}

TEST_F(BatchMaterialsTest, WhatIsNotABatchContainerOrNotAColladaMemberIsRefused)
{
	std::string out, error;
	// This input fails before any container is written, so the reason goes into error and the
	// output stays empty.
	EXPECT_FALSE(batch_materials::addMaterials("not a zip", {"rock"}, out, error));
	EXPECT_NE(error.find("not a batch container"), std::string::npos) << error;
	EXPECT_TRUE(out.empty());

	LogCapture log(ELL_ERROR);
	const std::string junk = "0123456789abcdef";
	// The file takes a writable pointer, hence the cast on the constant string. The name is the
	// right one, so it is the content that gets the member refused.
	io::CMemoryReadFile member(const_cast<char*>(junk.data()), int(junk.size()), "materials.bdae", false);
	EXPECT_EQ(collada::CBatchMaterialSource::open(&member, nullptr, nullptr), nullptr);
	EXPECT_TRUE(log.contains("Batch materials not read")) << log.text();
}

} // namespace batch_materials_test
