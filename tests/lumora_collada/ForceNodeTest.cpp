/*
 * Builds scenes from force records and checks the force nodes that come out: their parameter
 * blocks, their attributes and the forces they add to a particle system. The fixture's build
 * writes one scene node per record, constructs the scene and returns the force nodes in tree
 * order, which the tests index by record. Those pointers are borrowed from the scene held in root,
 * so they are good while the scene, or a force attached from the node, keeps the node alive.
 */
#include <bit>
#include <cstdint>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "fixtures/LogCapture.h"
#include "lumora/collada/CColladaDatabase.h"
#include "lumora/collada/CDeflectorForceSceneNode.h"
#include "lumora/collada/CGravityForceSceneNode.h"
#include "lumora/collada/CRootSceneNode.h"
#include "lumora/collada/CWindForceSceneNode.h"
#include "lumora/io/CAttributes.h"
#include "lumora_collada/ColladaTestDevice.h"
#include "particlesystem/include/PSManager.h"

namespace forcenodetest
{
using lumora::collada::CColladaDatabase;
using lumora::collada::CRootSceneNode;
using lumora::collada::particle_system::CDeflectorForceSceneNode;
using lumora::collada::particle_system::CForceSceneNode;
using lumora::collada::particle_system::CGravityForceSceneNode;
using lumora::collada::particle_system::CWindForceSceneNode;

struct SystemDeleter
{
	void operator()(lumora::ps::IParticleSystem* system) const { delete system; }
};

// Seven values are enough for the deflector, the longest kind here; gravity reads the first three.
// The third is the bit pattern of the integer 7, because gravity and wind take their type from the
// raw bits, while the deflector takes the same word as a plain float.
const std::vector<float> kValues = {1.5f, 0.25f, std::bit_cast<float>(std::int32_t{7}), 3.0f, 4.0f, 5.0f, 6.0f};

ColladaWriter::SNode node(const char* uid)
{
	ColladaWriter::SNode n;
	n.Uid = uid;
	n.Name = uid;
	return n;
}

// Walks depth first with the parent before its children, so the result keeps the order of the
// nodes in the scene. One type code covers all the force kinds, which makes the cast to the base
// class valid; the tests tell the kinds apart with dynamic_cast.
void collectForces(lumora::scene::ISceneNode* at, std::vector<CForceSceneNode*>& found)
{
	if (at->getType() == CForceSceneNode::TypeCode)
		found.push_back(static_cast<CForceSceneNode*>(at));
	for (lumora::scene::ISceneNode* child : at->getChildren())
		collectForces(child, found);
}

struct ForceNodes : ::testing::Test
{
	ForceNodes() : device(new ColladaDevice(dir)) {}
	// The scene goes before the device whose driver built it. A test that drops the scene itself
	// must set root to null, or it would be dropped twice.
	~ForceNodes() override
	{
		if (root != nullptr)
			root->drop();
		device->drop();
	}
	//! A scene with one node per force record, each instancing its force; the force nodes built.
	std::vector<CForceSceneNode*> build(const std::vector<ColladaWriter::SForce>& forces)
	{
		EXPECT_TRUE(dir.write("forces.bdae", writeContainer([&](ContainerWriter&, ColladaWriter& c) {
			std::vector<ColladaWriter::SNode> nodes;
			nodes.reserve(forces.size());
			for (const ColladaWriter::SForce& force : forces)
			{
				c.addForce(force);
				c.addForceInstance("at-" + force.Id, "#" + force.Id);
				// The node helper takes a C string and the id is composed here, so an empty one is
				// passed and both names are set on the next line. "at-" plus the force's id must
				// match the node named in addForceInstance.
				nodes.push_back(node(""));
				nodes.back().Uid = nodes.back().Name = "at-" + force.Id;
			}
			c.addVisualScene("world", nodes);
			c.addSceneInstance("#world");
		})));
		// The database ends with this function while the scene lives on in root. Call build once
		// per test, since root holds a single scene.
		CColladaDatabase database("forces.bdae", &CColladaDatabase::DefaultFactory);
		root = database.constructScene(device->getVideoDriver());
		std::vector<CForceSceneNode*> found;
		// Without a scene the list stays empty, and the size check in the calling test stops it
		// there.
		if (root != nullptr)
			collectForces(root, found);
		return found;
	}

	TempDir dir;
	ColladaDevice* device;
	CRootSceneNode* root = nullptr;
};

TEST_F(ForceNodes, EachKindFillsItsBlockFromTheRecordsValuesAndAnotherKindBuildsNothing)
{
	// The fourth record has a kind without a node class. It must be left out without disturbing
	// the three before it.
	const std::vector<CForceSceneNode*> nodes =
		build({{"gravity", 0, kValues}, {"wind", 1, kValues}, {"deflector", 2, kValues}, {"vortex", 3, kValues}});
	ASSERT_EQ(nodes.size(), 3u) << "kind 3 has no node";

	const auto* gravity = dynamic_cast<CGravityForceSceneNode*>(nodes[0]);
	ASSERT_NE(gravity, nullptr);
	EXPECT_STREQ(gravity->getId(), "gravity");
	const auto& g = gravity->getParameters();
	// The block points at the node's own matrix instead of holding a copy, so the force sees the
	// node's current transformation.
	EXPECT_EQ(g.Transform, &gravity->getAbsoluteTransformation());
	EXPECT_EQ(g.Strength, 1.5f);
	EXPECT_EQ(g.Decay, 0.25f);
	EXPECT_EQ(g.Type, 7) << "the type is the third value's 32 bits";

	const auto* wind = dynamic_cast<CWindForceSceneNode*>(nodes[1]);
	ASSERT_NE(wind, nullptr);
	const auto& w = wind->getParameters();
	EXPECT_EQ(w.Strength, 1.5f);
	EXPECT_EQ(w.Decay, 0.25f);
	EXPECT_EQ(w.Turbulence, 3.0f);
	EXPECT_EQ(w.Frequency, 4.0f);
	EXPECT_EQ(w.Scale, 5.0f);
	EXPECT_EQ(w.Type, 7);

	const auto* deflector = dynamic_cast<CDeflectorForceSceneNode*>(nodes[2]);
	ASSERT_NE(deflector, nullptr);
	const auto& d = deflector->getParameters();
	EXPECT_EQ(d.Bounce, 1.5f);
	EXPECT_EQ(d.Variation, 0.25f);
	EXPECT_EQ(d.Chaos, kValues[2]);
	EXPECT_EQ(d.Friction, 3.0f);
	EXPECT_EQ(d.InheritVelocity, 4.0f);
	EXPECT_EQ(d.Width, 5.0f);
	EXPECT_EQ(d.Length, 6.0f);

	for (const CForceSceneNode* force : nodes)
	{
		EXPECT_EQ(force->getBoundingBox().MinEdge, lumora::core::vector3d<float>(-1, -1, -1));
		EXPECT_EQ(force->getBoundingBox().MaxEdge, lumora::core::vector3d<float>(1, 1, 1));
		// Compares addresses, not contents: the nodes share one box object, so changing it through
		// one node would change it for the others.
		EXPECT_EQ(&force->getBoundingBox(), &nodes[0]->getBoundingBox()) << "one box for every force node";
		EXPECT_NE(force->getParent(), root) << "a child of its instancing node";
	}
}

TEST_F(ForceNodes, ARecordWithoutValuesIsLoggedAndItsValuesStayZero)
{
	// The capture starts before build, because the messages are logged while the scene is
	// constructed.
	LogCapture log;
	// A deflector wants 7 values and gravity 3. With none at hand the nodes are still built, with
	// zeros in their blocks.
	const std::vector<CForceSceneNode*> nodes = build({{"bare", 2, {}}, {"none", 0, {}}});
	ASSERT_EQ(nodes.size(), 2u);
	EXPECT_EQ(dynamic_cast<CDeflectorForceSceneNode*>(nodes[0])->getParameters().Length, 0.0f);
	EXPECT_EQ(dynamic_cast<CGravityForceSceneNode*>(nodes[1])->getParameters().Strength, 0.0f);
	EXPECT_TRUE(log.contains("Force \"bare\" has no 7 values inside its container"));
	EXPECT_TRUE(log.contains("Force \"none\" has no 3 values inside its container"));
}

TEST_F(ForceNodes, AttributesRoundTripPerKindAndTheGravityTypeIsNotReadBack)
{
	const std::vector<CForceSceneNode*> nodes = build({{"gravity", 0, kValues}, {"wind", 1, kValues}, {"deflector", 2, kValues}});
	ASSERT_EQ(nodes.size(), 3u);

	struct SCase
	{
		CForceSceneNode* Node;
		std::vector<const char*> Floats;
	};
	const SCase cases[] = {
		{nodes[0], {"decay", "strength"}},
		{nodes[1], {"strength", "decay", "turbulence", "frequency", "scale"}},
		{nodes[2], {"bounce", "variation", "chaos", "friction", "inheritVelocity", "width", "length"}},
	};
	for (const SCase& c : cases)
	{
		lumora::io::CAttributes written;
		c.Node->serializeAttributes(&written);
		EXPECT_TRUE(written.existsAttribute("Name")) << "the base node's attributes come first";
		for (const char* name : c.Floats)
		{
			EXPECT_EQ(written.getAttributeType(name), lumora::io::EAT_FLOAT) << name;
			// 9 occurs nowhere in kValues, so finding it later proves that the node took it from
			// the attributes.
			written.setAttribute(name, 9.0f);
		}
		c.Node->deserializeAttributes(&written);
		// A second, empty set is filled from the node, so the values compared cannot be left over
		// from the first.
		lumora::io::CAttributes reread;
		c.Node->serializeAttributes(&reread);
		for (const char* name : c.Floats)
			EXPECT_EQ(reread.getFloat(name), 9.0f) << name;
	}

	lumora::io::CAttributes typed;
	nodes[0]->serializeAttributes(&typed);
	EXPECT_EQ(typed.getInt("type"), 7);
	// The type is written out as 7 but ignored on the way in, so the 0 set here must not reach the
	// block.
	typed.setAttribute("type", 0);
	nodes[0]->deserializeAttributes(&typed);
	EXPECT_EQ(dynamic_cast<CGravityForceSceneNode*>(nodes[0])->getParameters().Type, 7);

	lumora::io::CAttributes windAttributes;
	nodes[1]->serializeAttributes(&windAttributes);
	EXPECT_FALSE(windAttributes.existsAttribute("type")) << "the wind's type is no attribute";
}

TEST_F(ForceNodes, EachAttachAddsOneForceThatKeepsItsNodeAlive)
{
	const std::vector<CForceSceneNode*> nodes = build({{"gravity", 0, kValues}, {"wind", 1, kValues}, {"deflector", 2, kValues}});
	ASSERT_EQ(nodes.size(), 3u);
	// Declared inside the test, the system is deleted before the fixture's destructor runs, so its
	// forces let go of their nodes while the device still exists.
	std::unique_ptr<lumora::ps::IParticleSystem, SystemDeleter> system(lumora::ps::PSManager::createBillboardParticleSystem());

	CForceSceneNode* deflector = nodes[2];
	// The starting count depends on how the scene holds the node, so just the difference is
	// checked. The deflector is attached twice, once in the loop and once after it, which gives 3
	// + 1 = 4 forces and two more references.
	const std::int32_t held = deflector->getReferenceCount();
	for (CForceSceneNode* force : nodes)
		force->attachToParticleSystem(system.get());
	deflector->attachToParticleSystem(system.get());
	EXPECT_EQ(system->getForceCount(), 4);
	EXPECT_EQ(deflector->getReferenceCount(), held + 2);

	// The scene goes first; the forces still read their nodes' blocks (the sanitizer build checks it).
	root->drop();
	// Keeps the fixture's destructor from dropping the scene a second time.
	root = nullptr;
	system->sortForces();
	// Index 3 is the last of the four forces.
	system->removeForceAt(3);
	EXPECT_EQ(system->getForceCount(), 3);
	nodes[0]->attachToParticleSystem(nullptr);
}

} // namespace forcenodetest
