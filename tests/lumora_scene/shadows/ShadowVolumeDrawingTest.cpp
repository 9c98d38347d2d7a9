// Shadow volumes in a drawn frame: the animated mesh node's shadow child, the two passes of every
// volume, the darkening quad, the shared material and its stencil reference.
#include <gtest/gtest.h>

#include "fixtures/LogCapture.h"
#include "lumora/scene/CAnimatedMeshSceneNode.h"
#include "lumora/scene/CLightSceneNode.h"
#include "lumora/scene/SAnimatedMesh.h"
#include "lumora/video/CMaterialRenderer.h"
#include "lumora/video/CNullShader.h"
#include "lumora_scene/SceneTestSupport.h"
#include "lumora_scene/shadows/ShadowTestSupport.h"

using namespace lumora;
using shadowtest::ShadowScene;

namespace
{
//! A cube that counts how often its buffers are counted: once per volume rebuild.
class CountingCube : public scene::CMesh
{
public:
	std::uint32_t getMeshBufferCount() const override
	{
		// The base class still supplies the real count, so the node builds the same volume as over
		// a plain mesh.
		++Counted;
		return CMesh::getMeshBufferCount();
	}
	// Mutable because the overridden getter is const.
	mutable int Counted = 0;
};

boost::intrusive_ptr<CountingCube> countingCube(video::IVideoDriver* driver)
{
	boost::intrusive_ptr<CountingCube> mesh = new CountingCube();
	// Shares the buffer of a temporary cube. The new mesh holds it after the temporary is gone,
	// and needs no material since only shadow geometry is taken from it.
	mesh->addMeshBuffer(shadowtest::cubeMesh(driver)->getMeshBuffer(0), nullptr, nullptr);
	return mesh;
}

//! An animated mesh node over the cube, drawn in the solid and the transparent pass, under the
//! root with a casting point light at z = -10.
struct AnimatedShadowScene : ShadowScene
{
	// The base class is built first, so `driver` is already valid when the material maker takes
	// it. On destruction the maker goes before the base drops the driver.
	AnimatedShadowScene() : materials(driver)
	{
		boost::intrusive_ptr<scene::SAnimatedMesh> animated = new scene::SAnimatedMesh();
		boost::intrusive_ptr<scene::CMesh> frame = shadowtest::cubeMesh(driver);
		frame->setMaterial(0, materials.make("solid", 1, false), nullptr);
		// Adds the same geometry a second time under another material, which is what makes the
		// node draw once in each of the two passes.
		frame->addMeshBuffer(frame->getMeshBuffer(0), materials.make("glass", 2, true), nullptr);
		animated->addMesh(frame);
		node = new scene::CAnimatedMeshSceneNode(animated);
		manager->getRootSceneNode()->addChild(node);
		// The root keeps the node alive; the member is only a borrowed pointer, valid as long as
		// the scene.
		node->drop();
		auto* light = new scene::CLightSceneNode();
		light->setPosition({0, 0, -10});
		light->updateAbsolutePosition(false);
		manager->getRootSceneNode()->addChild(light);
		light->drop();
	}
	scenetest::MaterialMaker materials;
	scene::CAnimatedMeshSceneNode* node;
};
} // namespace

TEST(AnimatedMeshShadow, NeedsAStencilBufferAndGivesOneShadowOnly)
{
	AnimatedShadowScene s;
	// The scene turns the feature on in its constructor, so it has to be cleared here. The refused
	// request must leave nothing behind, or the next one would be answered as a second shadow.
	s.driver->setFeature(video::EVDF_STENCIL_BUFFER, false);
	EXPECT_EQ(s.node->addShadowVolumeSceneNode(), nullptr) << "no stencil buffer";
	s.driver->setFeature(video::EVDF_STENCIL_BUFFER, true);
	scene::IShadowVolumeSceneNode* shadow = s.node->addShadowVolumeSceneNode(nullptr, 7, false, 50.0f);
	ASSERT_NE(shadow, nullptr);
	EXPECT_EQ(shadow->getParent(), s.node);
	EXPECT_EQ(shadow->getID(), 7);
	EXPECT_FALSE(static_cast<scene::CShadowVolumeSceneNode*>(shadow)->usesZFail()) << "type 16";
	// Capturing starts after the successful request, so the warning can only come from the one
	// that follows.
	LogCapture log;
	EXPECT_EQ(s.node->addShadowVolumeSceneNode(), nullptr);
	EXPECT_TRUE(log.contains("This node already has a shadow.", ELL_WARNING)) << log.text();
}

TEST(AnimatedMeshShadow, RemovingTheShadowTakesItOutOfTheChildrenAndTheFrame)
{
	AnimatedShadowScene s;
	scene::IShadowVolumeSceneNode* shadow = s.node->addShadowVolumeSceneNode();
	ASSERT_NE(shadow, nullptr);
	// Removing the child gives up the parent's reference. This extra one keeps the node alive so
	// that its cleared parent can still be read, and the drop below gives it up again.
	shadow->grab();
	EXPECT_EQ(s.node->getChildCount(), 1u);
	EXPECT_TRUE(s.node->removeChild(shadow));
	EXPECT_EQ(s.node->getChildCount(), 0u);
	EXPECT_EQ(shadow->getParent(), nullptr);
	shadow->drop();
	s.driver->Draws.clear();
	s.manager->drawAll();
	for (const RecordingDriver::SDrawCall& draw : s.driver->Draws)
		EXPECT_NE(draw.material, scene::IShadowVolumeSceneNode::Material.get()) << "nothing of the shadow is drawn";
	EXPECT_NE(s.node->addShadowVolumeSceneNode(), nullptr) << "room for a new shadow";
}

TEST(AnimatedMeshShadow, AFrameRebuildsTheVolumeOnceAndDrawsBothPassesThenTheDarkeningQuad)
{
	AnimatedShadowScene s;
	// The shadow gets a mesh of its own instead of the node's frame, so the counter sees only
	// calls made for the shadow and none made to draw the visible mesh.
	boost::intrusive_ptr<CountingCube> cube = countingCube(s.driver);
	auto* shadow = static_cast<scene::CShadowVolumeSceneNode*>(s.node->addShadowVolumeSceneNode(cube));
	ASSERT_NE(shadow, nullptr);
	ASSERT_TRUE(scene::IShadowVolumeSceneNode::Material);
	s.driver->Draws.clear();
	s.manager->drawAll();
	EXPECT_EQ(s.node->getDrawCount(), 2) << "solid and transparent";
	// The count runs from the creation of the mesh, so it also shows that adding the shadow built
	// nothing. With two visible passes in the frame, a rebuild per pass would give 2.
	EXPECT_EQ(cube->Counted, 1) << "one rebuild";
	EXPECT_EQ(shadow->getShadowVolumesUsed(), 1u);

	// The material is shared by the shadow nodes, so comparing pointers separates shadow draws
	// from the draws of the solid and glass buffers.
	const video::CMaterial* material = scene::IShadowVolumeSceneNode::Material.get();
	std::vector<unsigned> techniques;
	for (const RecordingDriver::SDrawCall& draw : s.driver->Draws)
		if (draw.material == material)
			techniques.push_back(draw.technique);
	// The reader's ids: depth fail first and second, then the darkening quad.
	EXPECT_EQ(techniques, (std::vector<unsigned>{2, 3, 4}));
	// The depth pass ids are looked up as well, though this node draws with depth fail. They
	// follow the order in which the reader adds its techniques, 0 to 4.
	EXPECT_EQ(scene::IShadowVolumeSceneNode::TechniqueZPass[0], 0);
	EXPECT_EQ(scene::IShadowVolumeSceneNode::TechniqueZPass[1], 1);
	EXPECT_EQ(scene::IShadowVolumeSceneNode::TechniqueDraw, 4);
	// The mesh has not changed between the frames, yet the volume is built again, taking the
	// counter from 1 to 2.
	s.manager->drawAll();
	EXPECT_EQ(cube->Counted, 2) << "one rebuild per frame";
}

TEST(ShadowVolumeDrawing, EveryFirstPassDrawsBeforeAnySecondPass)
{
	ShadowScene s;
	scenetest::MaterialMaker materials(s.driver);
	auto* light = new scene::CLightSceneNode();
	light->setPosition({0, 0, -10});
	light->updateAbsolutePosition(false);
	s.manager->getRootSceneNode()->addChild(light);
	light->drop();
	std::vector<scene::CAnimatedMeshSceneNode*> casters;
	for (int i = 0; i < 2; ++i)
	{
		boost::intrusive_ptr<scene::SAnimatedMesh> animated = new scene::SAnimatedMesh();
		boost::intrusive_ptr<scene::CMesh> frame = shadowtest::cubeMesh(s.driver);
		frame->setMaterial(0, materials.make("solid", 1, false), nullptr);
		animated->addMesh(frame);
		// The casters stand at x = 0 and x = 3, so both cubes have a volume from the one light.
		auto* node = new scene::CAnimatedMeshSceneNode(animated, -1, {3.0f * i, 0, 0});
		s.manager->getRootSceneNode()->addChild(node);
		node->drop();
		// The false argument selects depth pass, hence techniques 0 and 1 below instead of 2 and
		// 3.
		ASSERT_NE(node->addShadowVolumeSceneNode(nullptr, -1, false), nullptr);
	}
	s.driver->Draws.clear();
	s.manager->drawAll();
	std::vector<unsigned> techniques;
	for (const RecordingDriver::SDrawCall& draw : s.driver->Draws)
		if (draw.material == scene::IShadowVolumeSceneNode::Material.get())
			techniques.push_back(draw.technique);
	// Drawing node by node would give 0, 1, 0, 1, 4. The darkening quad reads the stencil counts
	// of all volumes, so it has to come last and only once.
	EXPECT_EQ(techniques, (std::vector<unsigned>{0, 0, 1, 1, 4})) << "depth pass, then one darkening quad";
}

TEST(ShadowVolumeMaterial, IsSharedCountedAndFitsTheStencilReferenceToTheBuffer)
{
	struct Case
	{
		unsigned char bits;
		unsigned reference;
	};
	// The expected reference is half the stencil range less one, 2^(bits - 1) - 1: 8 bits give
	// 127, 4 bits give 7, 1 bit gives 0.
	for (const Case& c : {Case{8, 127}, Case{4, 7}, Case{1, 0}})
	{
		// A fresh reader for each case sets the call count back to zero, so "read once" is tested
		// per driver.
		shadowtest::ShadowEffectReader reader;
		RecordingDriver* driver = new RecordingDriver({480, 320}, video::EDT_NULL, 8, c.bits);
		{
			// The nodes live on the stack in a block of their own, so both are destroyed before
			// the release is checked and before the driver is dropped. No mesh is needed, as
			// creating a node is enough to load the material.
			scene::CShadowVolumeSceneNode first(driver, nullptr, -1, 16, 10.0f);
			scene::CShadowVolumeSceneNode second(driver, nullptr, -1, 16, 10.0f);
			EXPECT_EQ(shadowtest::ShadowEffectReader::Calls, 1) << "read once";
			EXPECT_EQ(scene::IShadowVolumeSceneNode::MaterialCount, 2u);
			const boost::intrusive_ptr<video::CMaterial>& material = scene::IShadowVolumeSceneNode::Material;
			ASSERT_TRUE(material);
			const video::CMaterialRenderer& renderer = *material->getMaterialRenderer();
			// The reader hands out 127 in each technique, so the 4-bit and 1-bit cases show that
			// the value is rewritten in all of them, not just in the first.
			for (std::uint8_t t = 0; t < renderer.getTechniqueCount(); ++t)
				EXPECT_EQ(renderer.getTechnique(t).passes[0].renderState.StencilRef, c.reference) << int(c.bits);
		}
		// Count and material are static. If one were left over, the next case would keep a
		// material fitted to another stencil depth.
		EXPECT_EQ(scene::IShadowVolumeSceneNode::MaterialCount, 0u);
		EXPECT_FALSE(scene::IShadowVolumeSceneNode::Material) << "released with the last node";
		driver->drop();
	}
}

TEST(ShadowVolumeMaterial, AMissingEffectLeavesTheIdsAndDrawsNoVolume)
{
	const auto previous = video::CMaterialRendererManager::getEffectFileReader();
	video::CMaterialRendererManager::setEffectFileReader(
		[](video::IVideoDriver*, const char*, const char* const*, std::size_t, boost::intrusive_ptr<video::CMaterialRenderer>*) {});
	{
		ShadowScene s;
		// The scene has just installed its own reader, which would answer the request, so the
		// empty one must be set again. It leaves the renderer pointer null.
		video::CMaterialRendererManager::setEffectFileReader(
			[](video::IVideoDriver*, const char*, const char* const*, std::size_t, boost::intrusive_ptr<video::CMaterialRenderer>*) {});
		// The effect is read while the node is constructed, so capturing has to start before the
		// node is added.
		LogCapture log;
		scene::CShadowVolumeSceneNode* node = s.addShadow(shadowtest::cubeMesh(s.driver), 32);
		EXPECT_TRUE(log.contains("ShadowVolume.bdae", ELL_ERROR)) << log.text();
		EXPECT_FALSE(scene::IShadowVolumeSceneNode::Material);
		s.addLight(video::ELT_POINT, {0, 0, -10});
		// The light and the update come first so that the node has had its chance to build a
		// volume before it is asked to draw.
		node->updateShadowVolumes();
		s.driver->Draws.clear();
		node->render(reinterpret_cast<void*>(1));
		EXPECT_TRUE(s.driver->Draws.empty());
	}
	// Must follow the block: the scene's destructor puts back the reader it found, which is the
	// empty one set at the top.
	video::CMaterialRendererManager::setEffectFileReader(previous);
}

TEST(ShadowVolumeMaterial, AMissingTechniqueKeepsItsIdAt255IsLoggedAndDrawsNothing)
{
	const auto previous = video::CMaterialRendererManager::getEffectFileReader();
	{
		ShadowScene s;
		// Only the darkening pass.
		video::CMaterialRendererManager::setEffectFileReader(
			[](video::IVideoDriver* driver, const char*, const char* const*, std::size_t,
			   boost::intrusive_ptr<video::CMaterialRenderer>* renderers) {
				video::CMaterialRendererManager& manager = *driver->getMaterialRendererManager();
				manager.beginMaterialRenderer("ShadowVolume zone only", true);
				manager.beginTechnique("DrawShadowZone", true);
				manager.addRenderPass(new video::CNullShader(1, "zone", driver), video::detail::renderpass::SRenderState());
				manager.endTechnique(true, 0);
				// The only technique gets id 0, so the darkening id is 0 while the ids of the
				// absent techniques stay at 255. The position in the effect does not matter, only
				// the name.
				renderers[0] = manager.getMaterialRenderer(manager.endMaterialRenderer());
			});
		LogCapture log;
		scene::CShadowVolumeSceneNode* node = s.addShadow(shadowtest::cubeMesh(s.driver), 16);
		EXPECT_TRUE(log.contains("no technique \"DepthPassFirstPass\"", ELL_ERROR)) << log.text();
		EXPECT_EQ(scene::IShadowVolumeSceneNode::TechniqueZPass[0], 255);
		EXPECT_EQ(scene::IShadowVolumeSceneNode::TechniqueDraw, 0);
		s.addLight(video::ELT_POINT, {0, 0, -10});
		node->updateShadowVolumes();
		// A volume in use is required here; without one an empty draw list would say nothing about
		// the missing technique.
		ASSERT_EQ(node->getShadowVolumesUsed(), 1u);
		s.driver->Draws.clear();
		node->render(reinterpret_cast<void*>(1));
		EXPECT_TRUE(s.driver->Draws.empty());
	}
	video::CMaterialRendererManager::setEffectFileReader(previous);
}
