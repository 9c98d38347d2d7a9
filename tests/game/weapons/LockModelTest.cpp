/*
 * Loads the lock marker from the sample pack and checks that Lock draws it with render states of
 * its own, leaves another model over the same file unchanged, and tints it by the target's health.
 * The helpers walk down from a model's root to its mesh and read the first pass of a material, so
 * the marker and the other model can be compared state by state.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "Game/Characters/Character.h"
#include "Game/Weapon/Lock.h"
#include "game/SamplePackFixture.h"
#include "game/extensions/SkyTestWorld.h"
#include "lumora/collada/CColladaDatabase.h"
#include "lumora/collada/CRootSceneNode.h"
#include "lumora/os/Timer.h"
#include "lumora/scene/CEmptySceneNode.h"
#include "lumora/video/CMaterial.h"
#include "lumora/video/CMaterialRenderer.h"
#include "lumora/video/RenderStateEnums.h"

namespace
{
namespace lv = lumora::video;

// A file that cannot be opened gives an empty string, which the caller must check for.
std::string lockPackFile(const char* name)
{
	std::ifstream in(std::string(samplePackDataDir()) + "/_packMac/" + name, std::ios::binary);
	return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Searches depth first and tests only descendants, never the node passed in. The first name
// containing "mesh" wins.
lumora::scene::ISceneNode* lockMeshChild(lumora::scene::ISceneNode* node)
{
	for (lumora::scene::ISceneNode* child : node->getChildren())
	{
		if (std::strstr(child->getName(), "mesh") != nullptr)
			return child;
		if (lumora::scene::ISceneNode* found = lockMeshChild(child))
			return found;
	}
	return nullptr;
}

// Unlike lockMeshChild, this tests the node itself first and goes by type instead of name.
lumora::scene::IMeshSceneNode* lockMeshNodeIn(lumora::scene::ISceneNode* node)
{
	if (auto* mesh = dynamic_cast<lumora::scene::IMeshSceneNode*>(node))
		return mesh;
	for (lumora::scene::ISceneNode* child : node->getChildren())
		if (lumora::scene::IMeshSceneNode* found = lockMeshNodeIn(child))
			return found;
	return nullptr;
}

// Needs a renderer whose first technique has at least one pass. The material must stay alive while
// the result is in use.
const lv::detail::renderpass::SRenderState& lockFirstPass(const lv::CMaterial& material)
{
	return material.getMaterialRenderer()->getTechnique(0).passes[0].renderState;
}

TEST(LockModel, ThePacksMarkerIsTintedThroughAPassOfItsOwnThatShowsThroughWalls)
{
	skytest::SkyWorld world;
	ASSERT_TRUE(world.effectsWritten);
	const std::string model = lockPackFile("sfx_lock.bdae");
	ASSERT_FALSE(model.empty()) << "the pack holds the marker";
	ASSERT_TRUE(world.dir.write("sfx_lock.bdae", model));
	lumora::os::Timer::setTime(5000);

	Lock lock(Lock::kModelFile);
	ASSERT_NE(lock.getMarkerNode(), nullptr);
	lumora::scene::ISceneNode* mesh = lockMeshChild(lock.getMarkerNode());
	ASSERT_NE(mesh, nullptr);
	EXPECT_EQ(mesh->getRenderingLayer(), -2);
	ASSERT_TRUE(lock.getMaterial());
	const auto& own = lockFirstPass(*lock.getMaterial());
	// With both factors at one, the marker's colour is added to what is already drawn, and with
	// the depth test off a nearer wall cannot hide it.
	EXPECT_EQ(own.BlendEnable, 1u);
	EXPECT_EQ(own.BlendSrcFactor, static_cast<std::uint32_t>(lv::EBF_ONE));
	EXPECT_EQ(own.BlendDstFactor, static_cast<std::uint32_t>(lv::EBF_ONE));
	EXPECT_EQ(own.DepthTestEnable, 0u);

	// Another model over the same file keeps the renderer it was loaded with: depth tested, opaque.
	lumora::collada::CRootSceneNode* other =
		lumora::collada::CColladaDatabase::constructScene(world.device->getVideoDriver(), Lock::kModelFile, nullptr);
	ASSERT_NE(other, nullptr);
	lumora::scene::ISceneNode* otherMesh = lockMeshChild(other);
	ASSERT_NE(otherMesh, nullptr);
	lumora::scene::IMeshSceneNode* otherNode = lockMeshNodeIn(otherMesh);
	ASSERT_NE(otherNode, nullptr);
	const boost::intrusive_ptr<lv::CMaterial> shared = otherNode->getMesh()->getMaterial(0);
	ASSERT_TRUE(shared);
	// The renderers must differ, or the marker's blend and depth states would apply to every model
	// over this file.
	EXPECT_NE(shared->getMaterialRenderer(), lock.getMaterial()->getMaterialRenderer());
	EXPECT_EQ(lockFirstPass(*shared).DepthTestEnable, 1u);
	EXPECT_EQ(lockFirstPass(*shared).BlendEnable, 0u);
	other->drop();

	Character character;
	character.setCategory(1);
	auto* bone = new lumora::scene::CEmptySceneNode();
	character.animation.rootBone = bone;
	character.health = 50;
	lock.setTarget(&character);
	// Half of 255 is 127.5, so red is 127 and green has the remaining 128; the two add up to 255.
	EXPECT_EQ(lock.getColor().getRed(), 127u);
	EXPECT_EQ(lock.getColor().getGreen(), 128u);
	EXPECT_EQ(lock.getColor().getAlpha(), 80u);
	// The null driver's renderers may hold no colour parameter; where one exists it carries the tint.
	const std::uint16_t id = lock.getMaterial()->getMaterialRenderer()->getParameterID(lv::ESPT_DIFFUSE_COLOR, 0);
	lv::SColor written;
	if (id != lv::INVALID_ID && lock.getMaterial()->getParameter(id, 0, written))
	{
		EXPECT_TRUE(written == lock.getColor());
	}
	// The lock lets go of the character first, then the character of the bone, and only then is
	// the bone dropped, so neither is left pointing at a freed node.
	lock.setTarget(nullptr);
	character.animation.rootBone = nullptr;
	bone->drop();
}
} // namespace
