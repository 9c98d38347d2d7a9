/*
 * Checks that a particle system node, with its emitter and affectors, survives being written as
 * named attributes and read back. Most tests build a node, give up their reference to a restore
 * function, and compare the copy that comes back inside a CRestored, which knows what has to be
 * dropped. Restoring goes either straight through an attribute bag or through a scene file written
 * and loaded by managers from one shared rig. The remaining tests read or fill a bag by hand to
 * pin down entry order and the handling of bad values. Entry order matters because affectors are
 * found by a scan over the entries.
 */
#include <cmath>
#include <functional>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fuzz/SceneFileFuzz.h"
#include "lumora/io/CAttributes.h"
#include "lumora/scene/CParticleSystemSceneNode.h"
#include "lumora/scene/EParticleAffectorTypes.h"
#include "lumora/scene/EParticleEmitterTypes.h"
#include "lumora/scene/IParticleAttractionAffector.h"
#include "lumora/scene/IParticleBoxEmitter.h"
#include "lumora/scene/IParticleCylinderEmitter.h"
#include "lumora/scene/IParticleFadeOutAffector.h"
#include "lumora/scene/IParticleGravityAffector.h"
#include "lumora/scene/IParticleRingEmitter.h"
#include "lumora/scene/IParticleRotationAffector.h"
#include "lumora/scene/IParticleSizeAffector.h"
#include "lumora/scene/IParticleSphereEmitter.h"
#include "lumora/scene/IParticleSpinAffector.h"

namespace particleattributestest
{
using namespace lumora;
using scene::CParticleSystemSceneNode;
using scene::IParticleAffector;
using video::SColor;
using Vec = core::vector3d<float>;

const SColor kBlack(0, 0, 0, 255);
const SColor kWhite(255, 255, 255, 255);

//! A node with a box emitter from (2, 2, 2) to (4, 6, 8) and no affectors.
CParticleSystemSceneNode* boxNode()
{
	// The id 7 differs from the -1 that throughBag gives its fresh node, so a restored 7 must have
	// come from the saved attributes.
	CParticleSystemSceneNode* node = new CParticleSystemSceneNode(false, 7);
	scene::IParticleEmitter* emitter = node->createBoxEmitter(core::aabbox3df(2, 2, 2, 4, 6, 8), Vec(0, 1, 0), 20, 40,
																kBlack, kWhite, 300, 900, 15);
	node->setEmitter(emitter);
	// The node holds its own reference after setEmitter, so the creation reference is given up
	// here and the emitter lives as long as the node keeps it.
	emitter->drop();
	return node;
}

// Takes over the creation reference of the affector: once the node has its own, this one is
// dropped, so callers can pass the result of a create call directly and must not drop it again.
void addAffector(CParticleSystemSceneNode* node, IParticleAffector* affector)
{
	node->addAffector(affector);
	affector->drop();
}

//! A node restored from a save, and the scene that holds it when it was loaded from a file: a
//! node must not outlive the manager it was added to.
class CRestored
{
public:
	// A null scene means this object owns the node's reference itself. With a scene given, the
	// node belongs to the scene's tree and the reference owned here is the scene's.
	CRestored(CParticleSystemSceneNode* node, scene::CSceneManager* scene) : Node(node), Scene(scene) {}
	CRestored(CRestored&& other) noexcept : Node(other.Node), Scene(other.Scene)
	{
		// Both pointers are cleared so that the moved-from object's destructor finds nothing to
		// drop. Otherwise the same reference would be released twice.
		other.Node = nullptr;
		other.Scene = nullptr;
	}
	CRestored(const CRestored&) = delete;
	CRestored& operator=(const CRestored&) = delete;
	~CRestored()
	{
		// One of the two is dropped, not both: releasing the scene also releases the tree that
		// holds the node, and this object has no separate reference to a node from a scene.
		if (Scene != nullptr)
			Scene->drop();
		else if (Node != nullptr)
			Node->drop();
	}
	CParticleSystemSceneNode* operator->() const { return Node; }
	CParticleSystemSceneNode* get() const { return Node; }

private:
	CParticleSystemSceneNode* Node;
	scene::CSceneManager* Scene;
};

//! A restored copy of the node, which the call takes: straight through a bag, or through a scene
//! file the engine writes and reads back.
using Restore = std::function<CRestored(CParticleSystemSceneNode*)>;

// Uses up the caller's reference to the saved node. The copy starts from a fresh node with id -1
// and gets its state from the bag, and the null scene makes the CRestored drop the node itself.
CRestored throughBag(CParticleSystemSceneNode* saved)
{
	io::CAttributes bag;
	saved->serializeAttributes(&bag, nullptr);
	saved->drop();
	CParticleSystemSceneNode* restored = new CParticleSystemSceneNode(false, -1);
	restored->deserializeAttributes(&bag, nullptr);
	return CRestored(restored, nullptr);
}

// The rig is made on the first call and then shared by the tests that follow, so managers for
// writing and reading come from the same set-up.
SSceneFileRig& rig()
{
	static SSceneFileRig made;
	return made;
}

// Uses up the caller's reference as throughBag does, but the root node of the writing scene keeps
// the saved node alive until the bytes exist. A second manager then loads those bytes, so nothing
// carries over except through the file.
CRestored throughSceneFile(CParticleSystemSceneNode* saved)
{
	scene::CSceneManager* writer = rig().newManager();
	writer->getRootSceneNode()->addChild(saved);
	saved->drop();
	const std::string bytes = SSceneFileRig::save(writer);
	// The writer goes before the reader is made. This also releases the saved node, so callers
	// must not touch it after the call.
	writer->drop();

	scene::CSceneManager* reader = rig().newManager();
	// A fatal assertion needs a function that returns void, so a failed load is recorded here and
	// the search below still runs.
	EXPECT_TRUE(SSceneFileRig::load(reader, bytes));
	for (scene::ISceneNode* child : reader->getRootSceneNode()->getChildren())
	{
		if (child->getType() == scene::ESNT_PARTICLE_SYSTEM)
			return CRestored(static_cast<CParticleSystemSceneNode*>(child), reader);
	}
	ADD_FAILURE() << "no particle node in " << bytes;
	// Without a particle node the failure is recorded and an empty node stands in, so the caller
	// still gets something to dereference. It is added to the reader's root because a CRestored
	// with a scene relies on the scene to hold the node.
	CParticleSystemSceneNode* empty = new CParticleSystemSceneNode(false, -1);
	reader->getRootSceneNode()->addChild(empty);
	empty->drop();
	return CRestored(empty, reader);
}

struct SWay
{
	const char* Name;
	Restore Through;
};

const SWay kWays[] = {{"bag", throughBag}, {"scene file", throughSceneFile}};

// Lists the types in the node's own order, so that one comparison checks the number, the kinds and
// the sequence of the affectors.
std::vector<std::int32_t> affectorTypes(const CParticleSystemSceneNode* node)
{
	std::vector<std::int32_t> types;
	for (const IParticleAffector* affector : node->getAffectors())
		types.push_back(affector->getType());
	return types;
}

TEST(ParticleAttributes, NodeEmitterAndAffectorsComeBackBothWays)
{
	for (const SWay& way : kWays)
	{
		SCOPED_TRACE(way.Name);
		CParticleSystemSceneNode* saved = boxNode();
		saved->setParticlesAreGlobal(false);
		// Width and height differ from each other and from the 5 a node has by default, so swapped
		// or lost values would show.
		saved->setParticleSize(core::dimension2d<float>(3.0f, 4.0f));
		addAffector(saved, saved->createFadeOutParticleAffector(SColor(10, 20, 30, 40), 250));
		addAffector(saved, saved->createSizeAffector(7.0f, 12.0f, 300, 400));
		addAffector(saved, saved->createSpinAffector(1500, 25.0f));
		// The call takes the reference to saved, which must not be used from here on. Later checks
		// therefore compare with literal numbers, not with the saved node.
		CRestored restored = way.Through(saved);

		EXPECT_FALSE(restored->getParticlesAreGlobal());
		EXPECT_EQ(restored->getParticleSize().Width, 3.0f);
		EXPECT_EQ(restored->getParticleSize().Height, 4.0f);
		EXPECT_EQ(restored->getID(), 7);
		ASSERT_NE(restored->getEmitter(), nullptr);
		// The type has to be right before the cast below is valid, so a mismatch ends the test.
		// The CRestored still cleans up on that early return.
		ASSERT_EQ(restored->getEmitter()->getType(), scene::EPET_BOX);
		auto* box = static_cast<scene::IParticleBoxEmitter*>(restored->getEmitter());
		// The box comes back centred on the origin with the saved half size.
		EXPECT_EQ(box->getBox().MinEdge, Vec(-1, -2, -3));
		// The saved box measures 2 by 4 by 6, which gives half sizes 1, 2 and 3. Its position,
		// with the centre at (3, 4, 5), is not restored.
		EXPECT_EQ(box->getBox().MaxEdge, Vec(1, 2, 3));
		EXPECT_EQ(box->getDirection(), Vec(0, 1, 0));
		EXPECT_EQ(box->getMinParticlesPerSecond(), 20u);
		EXPECT_EQ(box->getMaxParticlesPerSecond(), 40u);
		EXPECT_EQ(box->getMinStartColor().color, kBlack.color);
		EXPECT_EQ(box->getMaxStartColor().color, kWhite.color);
		EXPECT_EQ(box->getMinLifeTime(), 300u);
		EXPECT_EQ(box->getMaxLifeTime(), 900u);
		EXPECT_EQ(box->getMaxAngleDegrees(), 15);

		// Checks order as well as kind, because the casts by index below depend on both.
		ASSERT_EQ(affectorTypes(restored.get()), (std::vector<std::int32_t>{scene::EPAT_FADE_OUT, scene::EPAT_SIZE, scene::EPAT_SPIN}));
		auto* fade = static_cast<scene::IParticleFadeOutAffector*>(restored->getAffectors()[0]);
		EXPECT_EQ(fade->getTargetColor().color, SColor(10, 20, 30, 40).color);
		EXPECT_EQ(fade->getFadeOutTime(), 250.0f);
		auto* size = static_cast<scene::IParticleSizeAffector*>(restored->getAffectors()[1]);
		EXPECT_EQ(size->getTargetSize(), 7.0f);
		EXPECT_EQ(size->getVariation(), 12.0f);
		EXPECT_EQ(size->getGrowForTime(), 300.0f);
		EXPECT_EQ(size->getFadeForTime(), 400.0f);
		auto* spin = static_cast<scene::IParticleSpinAffector*>(restored->getAffectors()[2]);
		EXPECT_EQ(spin->getSpinTime(), 1500.0f);
		EXPECT_EQ(spin->getVariation(), 25.0f);
	}
}

// Pins the range 1 to 200 for restored rates, with the minimum held to the maximum. With 50/20 the
// maximum stays 20 and the minimum comes down to it; with 300/500 both end at 200.
TEST(ParticleAttributes, RatesAreClampedOnRestore)
{
	struct SCase
	{
		std::uint32_t Min, Max, WantMin, WantMax;
	};
	const SCase cases[] = {
		{300, 500, 200, 200}, // both above the top
		{0, 0, 1, 1},		  // zero becomes one
		{50, 20, 20, 20},	  // the minimum at most the maximum
		{10, 199, 10, 199},	  // in range stays
	};
	for (const SWay& way : kWays)
	{
		for (const SCase& c : cases)
		{
			// The trace names the way and the pair of rates, such as "bag 300/500", since the same
			// checks run for eight combinations.
			SCOPED_TRACE(std::string(way.Name) + " " + std::to_string(c.Min) + "/" + std::to_string(c.Max));
			CParticleSystemSceneNode* saved = new CParticleSystemSceneNode(false, -1);
			scene::IParticleEmitter* emitter =
				saved->createPointEmitter(Vec(0, 0, 1), c.Min, c.Max, kBlack, kWhite, 500, 100, 0);
			saved->setEmitter(emitter);
			emitter->drop();
			CRestored restored = way.Through(saved);
			ASSERT_NE(restored->getEmitter(), nullptr);
			EXPECT_EQ(restored->getEmitter()->getType(), scene::EPET_POINT);
			EXPECT_EQ(restored->getEmitter()->getMinParticlesPerSecond(), c.WantMin);
			EXPECT_EQ(restored->getEmitter()->getMaxParticlesPerSecond(), c.WantMax);
		}
	}
}

// Files this build writes keep the cylinder, ring and sphere emitters and the attraction and
// rotation affectors, in any order among the others.
TEST(ParticleAttributes, ShapedEmittersAndEveryAffectorSurviveTheirOwnFiles)
{
	for (const SWay& way : kWays)
	{
		SCOPED_TRACE(way.Name);
		// Each function leaves the creation reference of its emitter open. The loop below drops it
		// once, through getEmitter, after the node has taken its own.
		const std::function<void(CParticleSystemSceneNode*)> emitters[] = {
			[](CParticleSystemSceneNode* n) {
				n->setEmitter(n->createCylinderEmitter(Vec(1, 2, 3), 4.0f, Vec(0, 0, 1), 6.0f, true, Vec(0, 1, 0), 5, 10,
													   kBlack, kWhite, 100, 200, 3));
			},
			[](CParticleSystemSceneNode* n) {
				n->setEmitter(n->createRingEmitter(Vec(1, 2, 3), 4.0f, 0.5f, Vec(0, 1, 0), 5, 10, kBlack, kWhite, 100, 200, 3));
			},
			[](CParticleSystemSceneNode* n) {
				n->setEmitter(n->createSphereEmitter(Vec(1, 2, 3), 4.0f, Vec(0, 1, 0), 5, 10, kBlack, kWhite, 100, 200, 3));
			},
		};
		for (const auto& makeEmitter : emitters)
		{
			// Gravity and rotation swap places while attraction stays last. Three emitters, two
			// orders and two ways make twelve restores.
			for (bool gravityFirst : {true, false})
			{
				CParticleSystemSceneNode* saved = new CParticleSystemSceneNode(false, -1);
				makeEmitter(saved);
				saved->getEmitter()->drop();
				IParticleAffector* gravity = saved->createGravityAffector(Vec(0, 0, -2), 700);
				IParticleAffector* rotation = saved->createRotationAffector(Vec(0, 90, 0), Vec(1, 1, 1));
				// The four flags alternate, so a pair of neighbouring flags written or read in the
				// wrong order would fail the checks below.
				IParticleAffector* attraction = saved->createAttractionAffector(Vec(4, 5, 6), 3.0f, false, true, false, true);
				addAffector(saved, gravityFirst ? gravity : rotation);
				addAffector(saved, gravityFirst ? rotation : gravity);
				addAffector(saved, attraction);
				// Read before the restore, because the call below uses up the reference to saved.
				const std::int32_t emitterType = saved->getEmitter()->getType();
				CRestored restored = way.Through(saved);

				ASSERT_NE(restored->getEmitter(), nullptr);
				ASSERT_EQ(restored->getEmitter()->getType(), emitterType);
				EXPECT_EQ(restored->getEmitter()->getMaxParticlesPerSecond(), 10u);
				scene::IParticleEmitter* e = restored->getEmitter();
				if (emitterType == scene::EPET_CYLINDER)
				{
					auto* cylinder = static_cast<scene::IParticleCylinderEmitter*>(e);
					EXPECT_EQ(cylinder->getCenter(), Vec(1, 2, 3));
					EXPECT_EQ(cylinder->getAxis(), Vec(0, 0, 1));
					EXPECT_EQ(cylinder->getRadius(), 4.0f);
					EXPECT_EQ(cylinder->getLength(), 6.0f);
					EXPECT_TRUE(cylinder->getOutlineOnly());
					EXPECT_EQ(cylinder->getMaxAngleDegrees(), 3);
				}
				else if (emitterType == scene::EPET_RING)
				{
					auto* ring = static_cast<scene::IParticleRingEmitter*>(e);
					EXPECT_EQ(ring->getCenter(), Vec(1, 2, 3));
					EXPECT_EQ(ring->getRadius(), 4.0f);
					EXPECT_EQ(ring->getThickness(), 0.5f);
				}
				else
				{
					// The emitters above are a cylinder, a ring and a sphere, and the type was
					// matched with the saved one, so what is left here is the sphere.
					auto* sphere = static_cast<scene::IParticleSphereEmitter*>(e);
					EXPECT_EQ(sphere->getCenter(), Vec(1, 2, 3));
					EXPECT_EQ(sphere->getRadius(), 4.0f);
					EXPECT_EQ(sphere->getMinLifeTime(), 100u);
				}

				const std::vector<std::int32_t> want =
					gravityFirst ? std::vector<std::int32_t>{scene::EPAT_GRAVITY, scene::EPAT_ROTATE, scene::EPAT_ATTRACT}
								 : std::vector<std::int32_t>{scene::EPAT_ROTATE, scene::EPAT_GRAVITY, scene::EPAT_ATTRACT};
				// Has to be fatal: the loop below treats whatever is neither gravity nor rotation
				// as attraction, which holds only for exactly these three types.
				ASSERT_EQ(affectorTypes(restored.get()), want);
				for (IParticleAffector* affector : restored->getAffectors())
				{
					if (affector->getType() == scene::EPAT_GRAVITY)
					{
						EXPECT_EQ(static_cast<scene::IParticleGravityAffector*>(affector)->getGravity(), Vec(0, 0, -2));
						EXPECT_EQ(static_cast<scene::IParticleGravityAffector*>(affector)->getTimeForceLost(), 700.0f);
					}
					else if (affector->getType() == scene::EPAT_ROTATE)
					{
						EXPECT_EQ(static_cast<scene::IParticleRotationAffector*>(affector)->getSpeed(), Vec(0, 90, 0));
						EXPECT_EQ(static_cast<scene::IParticleRotationAffector*>(affector)->getPivotPoint(), Vec(1, 1, 1));
					}
					else
					{
						auto* attract = static_cast<scene::IParticleAttractionAffector*>(affector);
						EXPECT_EQ(attract->getPoint(), Vec(4, 5, 6));
						EXPECT_EQ(attract->getSpeed(), 3.0f);
						EXPECT_FALSE(attract->getAttract());
						EXPECT_TRUE(attract->getAffectX());
						EXPECT_FALSE(attract->getAffectY());
						EXPECT_TRUE(attract->getAffectZ());
					}
				}
			}
		}
	}
}

// Fixes the names and the order of the written entries, then follows the closing entry and the
// missing emitter through a restore. Positions are counted from the "Emitter" entry, so the number
// of base attributes before it may change without breaking the test.
TEST(ParticleAttributes, SavedLayoutAndTheClosingEntry)
{
	CParticleSystemSceneNode* node = boxNode();
	addAffector(node, node->createGravityAffector(Vec(0, -1, 0), 500));
	io::CAttributes plain;
	node->serializeAttributes(&plain, nullptr);
	const std::int32_t emitter = plain.findAttribute("Emitter");
	// Three entries are looked up in front of the emitter, so a smaller index, or a failed search,
	// must stop the test here.
	ASSERT_GE(emitter, 3);
	EXPECT_STREQ(plain.getAttributeName(emitter - 3), "GlobalParticles");
	EXPECT_STREQ(plain.getAttributeName(emitter - 2), "ParticleWidth");
	EXPECT_STREQ(plain.getAttributeName(emitter - 1), "ParticleHeight");
	EXPECT_STREQ(plain.getEnum(emitter), "Box");
	// Nine entries belong to the box emitter and three to the gravity affector. "Box" is both the
	// emitter's type, checked above, and the name of the first entry of its block.
	const char* const block[] = {"Box", "Direction", "MinParticlesPerSecond", "MaxParticlesPerSecond", "MinStartColor",
								 "MaxStartColor", "MinLifeTime", "MaxLifeTime", "MaxAngleDegrees", "Affector", "Gravity",
								 "TimeForceLost"};
	for (std::int32_t i = 0; i < std::int32_t(std::size(block)); ++i)
		EXPECT_STREQ(plain.getAttributeName(emitter + 1 + i), block[i]) << i;
	// The emitter entry and the twelve after it end the bag: with null options no closing entry
	// follows the last affector.
	EXPECT_EQ(plain.getAttributeCount(), emitter + 1 + std::int32_t(std::size(block)));

	// Bit value 2 of the options adds a closing "None" entry, which restores to nothing.
	io::SAttributeReadWriteOptions options;
	options.Flags = 2;
	io::CAttributes closed;
	node->serializeAttributes(&closed, &options);
	// One of the three extra entries is the closing "Affector"; the other two are written by the
	// base class under the same flag.
	ASSERT_EQ(closed.getAttributeCount(), plain.getAttributeCount() + 3); // and the base's two
	EXPECT_STREQ(closed.getAttributeName(closed.getAttributeCount() - 1), "Affector");
	EXPECT_STREQ(closed.getEnum(closed.getAttributeCount() - 1), "None");
	CParticleSystemSceneNode* restored = new CParticleSystemSceneNode(false, -1);
	// Only gravity comes back, so "None" ends up neither as an affector nor as an error. This node
	// is used again below, now with a box emitter and gravity to lose.
	restored->deserializeAttributes(&closed, &options);
	EXPECT_EQ(affectorTypes(restored), std::vector<std::int32_t>{scene::EPAT_GRAVITY});

	// Without an emitter the entry names no type and restores to none.
	node->setEmitter(nullptr);
	io::CAttributes none;
	node->serializeAttributes(&none, nullptr);
	EXPECT_EQ(none.getEnum("Emitter", scene::ParticleEmitterTypeNames), -1);
	restored->deserializeAttributes(&none, nullptr);
	EXPECT_EQ(restored->getEmitter(), nullptr);
	// No emitter block to skip: the scan starts at index 1, a base attribute, and finds no affector.
	EXPECT_TRUE(restored->getAffectors().empty());
	restored->drop();
	node->drop();
}

// Without an "Emitter" entry the emitter and the affectors stay, while the plain values in the bag
// are still applied. This differs from an entry that names no type, which removes the emitter.
TEST(ParticleAttributes, BagWithoutEmitterLeavesEmitterAndAffectorsAlone)
{
	CParticleSystemSceneNode* node = boxNode();
	// A borrowed pointer, held by the node. Comparing addresses afterwards shows that the very
	// same emitter stayed and was not rebuilt with equal values.
	scene::IParticleEmitter* emitter = node->getEmitter();
	addAffector(node, node->createSpinAffector(400, 0.0f));
	io::CAttributes bag;
	bag.addBool("GlobalParticles", false);
	bag.addFloat("ParticleWidth", 9.0f);
	bag.addFloat("ParticleHeight", std::numeric_limits<float>::quiet_NaN());
	// Both sides are set to 1 first, so a height of 5 afterwards proves that the bad value brings
	// back the default and does not just leave the old size.
	node->setParticleSize(core::dimension2d<float>(1.0f, 1.0f));
	node->deserializeAttributes(&bag, nullptr);
	EXPECT_EQ(node->getEmitter(), emitter);
	EXPECT_EQ(affectorTypes(node), std::vector<std::int32_t>{scene::EPAT_SPIN});
	EXPECT_FALSE(node->getParticlesAreGlobal());
	EXPECT_EQ(node->getParticleSize().Width, 9.0f);
	// A non-number size takes the constructor's.
	EXPECT_EQ(node->getParticleSize().Height, 5.0f);
	node->drop();
}

//! Writes itself in the layout older files have: no block for the cylinder, ring and sphere
//! emitters, nor for the attraction and rotation affectors. Saved with the engine's own writer.
class CPlainLayoutNode : public CParticleSystemSceneNode
{
public:
	using Write = std::function<void(io::IAttributes*)>;
	explicit CPlainLayoutNode(Write write) : CParticleSystemSceneNode(false, -1), Body(std::move(write)) {}

	void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options) const override
	{
		// Calls the base class directly, past CParticleSystemSceneNode, whose own writing would
		// add emitter and affector entries. Three size and space entries follow, and Body decides
		// everything after them.
		ISceneNode::serializeAttributes(out, options);
		out->addBool("GlobalParticles", true);
		out->addFloat("ParticleWidth", 5.0f);
		out->addFloat("ParticleHeight", 5.0f);
		Body(out);
	}

private:
	Write Body;
};

// Writes the eight entries shared by the emitters, in the order the layout test expects after
// "Box". The zero direction is deliberate: the older layout test checks that it is replaced on
// restore.
void pointBlock(io::IAttributes* out, std::int32_t minRate, std::int32_t maxRate, std::int32_t minLife, std::int32_t maxLife)
{
	out->addVector3d("Direction", Vec(0, 0, 0));
	out->addInt("MinParticlesPerSecond", minRate);
	out->addInt("MaxParticlesPerSecond", maxRate);
	out->addColor("MinStartColor", kBlack);
	out->addColor("MaxStartColor", kWhite);
	out->addInt("MinLifeTime", minLife);
	out->addInt("MaxLifeTime", maxLife);
	out->addInt("MaxAngleDegrees", 0);
}

// Writes just the entry that names the type. Values have to follow separately, which lets a test
// leave a block empty or cut it short.
void affector(io::IAttributes* out, std::int32_t type) { out->addEnum("Affector", type, scene::ParticleAffectorTypeNames); }

void gravityBlock(io::IAttributes* out)
{
	affector(out, scene::EPAT_GRAVITY);
	out->addVector3d("Gravity", Vec(0, 0, -1));
	out->addFloat("TimeForceLost", 250.0f);
}

// Runs hand-written layouts through a scene file and checks which parts survive. Affector entries
// without values behind them are skipped for rotation and attraction, but fade out and size are
// still created with their defaults.
TEST(ParticleAttributes, OlderLayoutFilesRestoreAsTheyAlwaysDid)
{
	struct SCase
	{
		const char* Name;
		CPlainLayoutNode::Write Body;
		std::int32_t Emitter; // -1 for none
		std::vector<std::int32_t> Affectors;
	};
	const std::vector<SCase> cases = {
		{"sphere and two affectors: nothing",
		 [](io::IAttributes* out) {
			 // No emitter values follow the sphere entry, so no emitter is made, and the complete
			 // gravity and spin blocks behind it are not restored either.
			 out->addEnum("Emitter", scene::EPET_SPHERE, scene::ParticleEmitterTypeNames);
			 gravityBlock(out);
			 affector(out, scene::EPAT_SPIN);
			 out->addFloat("SpinTime", 100.0f);
			 out->addFloat("Variation", 0.0f);
		 },
		 -1,
		 {}},
		{"a cylinder without its block: no emitter",
		 [](io::IAttributes* out) {
			 out->addEnum("Emitter", scene::EPET_CYLINDER, scene::ParticleEmitterTypeNames);
			 // The shared values are there, but none of the cylinder's own such as centre or
			 // radius, so no emitter is made from them.
			 pointBlock(out, 5, 10, 10, 20);
		 },
		 -1,
		 {}},
		{"gravity then rotation: gravity",
		 [](io::IAttributes* out) {
			 out->addEnum("Emitter", scene::EPET_POINT, scene::ParticleEmitterTypeNames);
			 pointBlock(out, 5, 10, 10, 20);
			 gravityBlock(out);
			 affector(out, scene::EPAT_ROTATE);
		 },
		 scene::EPET_POINT,
		 {scene::EPAT_GRAVITY}},
		{"rotation then gravity: the rotation entry is skipped",
		 [](io::IAttributes* out) {
			 out->addEnum("Emitter", scene::EPET_POINT, scene::ParticleEmitterTypeNames);
			 pointBlock(out, 5, 10, 10, 20);
			 // Two entries without values stand in front of gravity, which shows that the scan
			 // passes over them and goes on.
			 affector(out, scene::EPAT_ROTATE);
			 affector(out, scene::EPAT_ATTRACT);
			 gravityBlock(out);
		 },
		 scene::EPET_POINT,
		 {scene::EPAT_GRAVITY}},
		{"unknown names are skipped, the first stranger stops the scan",
		 [](io::IAttributes* out) {
			 out->addEnum("Emitter", "Comet", scene::ParticleEmitterTypeNames);
			 out->addEnum("Affector", "Wobble", scene::ParticleAffectorTypeNames);
		 },
		 -1,
		 {}},
		{"a block cut short keeps the defaults and goes on",
		 [](io::IAttributes* out) {
			 out->addEnum("Emitter", scene::EPET_POINT, scene::ParticleEmitterTypeNames);
			 pointBlock(out, 5, 10, 10, 20);
			 affector(out, scene::EPAT_FADE_OUT);
			 affector(out, scene::EPAT_SIZE);
			 out->addFloat("TargetSize", 3.0f);
			 // Fade out has no values and size has one, yet both are kept. This entry belongs to
			 // no affector block and ends the scan, so the complete gravity block after it is
			 // lost.
			 out->addInt("Stranger", 1);
			 gravityBlock(out);
		 },
		 scene::EPET_POINT,
		 {scene::EPAT_FADE_OUT, scene::EPAT_SIZE}},
	};
	for (const SCase& c : cases)
	{
		SCOPED_TRACE(c.Name);
		CPlainLayoutNode* saved = new CPlainLayoutNode(c.Body);
		// Goes through a file rather than a bag so that the engine's own writer calls the
		// overridden serializeAttributes. The node that comes back is an ordinary one.
		CRestored restored = throughSceneFile(saved);
		if (c.Emitter < 0)
			EXPECT_EQ(restored->getEmitter(), nullptr);
		else
		{
			ASSERT_NE(restored->getEmitter(), nullptr);
			EXPECT_EQ(restored->getEmitter()->getType(), c.Emitter);
			// A zero direction is replaced.
			EXPECT_EQ(restored->getEmitter()->getDirection(), Vec(0, 0.01f, 0));
		}
		EXPECT_EQ(affectorTypes(restored.get()), c.Affectors);
	}
}

TEST(ParticleAttributes, BadValuesAreClampedOrDefaulted)
{
	const float nan = std::numeric_limits<float>::quiet_NaN();
	io::CAttributes bag;
	bag.addFloat("ParticleWidth", std::numeric_limits<float>::infinity());
	bag.addFloat("ParticleHeight", nan);
	bag.addEnum("Emitter", scene::EPET_BOX, scene::ParticleEmitterTypeNames);
	// Not a number, negative and zero each stand for a bad half size, and all three axes come back
	// as 1.
	bag.addVector3d("Box", Vec(nan, -4, 0));
	// One bad component discards the whole vector: the two ones are lost and the default direction
	// is used. The gravity below is treated the same way.
	bag.addVector3d("Direction", Vec(nan, 1, 1));
	// Seen as unsigned 32-bit numbers, -5 is 4294967291 and -1 is 4294967295, so both are cut to
	// the top rate of 200 and not raised to 1.
	bag.addInt("MinParticlesPerSecond", -5);
	bag.addInt("MaxParticlesPerSecond", -1);
	bag.addInt("MinLifeTime", 400);
	// Shorter than the minimum, so the maximum is raised to 400. Rates go the other way, where the
	// minimum is lowered to the maximum.
	bag.addInt("MaxLifeTime", 100);
	bag.addInt("MaxAngleDegrees", -30);
	affector(&bag, scene::EPAT_GRAVITY);
	bag.addVector3d("Gravity", Vec(nan, 0, 0));
	bag.addFloat("TimeForceLost", nan);
	affector(&bag, scene::EPAT_SPIN);
	bag.addFloat("SpinTime", -20.0f);
	CParticleSystemSceneNode* node = new CParticleSystemSceneNode(false, -1);
	node->deserializeAttributes(&bag, nullptr);

	EXPECT_EQ(node->getParticleSize().Width, 5.0f);
	EXPECT_EQ(node->getParticleSize().Height, 5.0f);
	ASSERT_NE(node->getEmitter(), nullptr);
	auto* box = static_cast<scene::IParticleBoxEmitter*>(node->getEmitter());
	EXPECT_EQ(box->getBox().MinEdge, Vec(-1, -1, -1));
	EXPECT_EQ(box->getBox().MaxEdge, Vec(1, 1, 1));
	// A non-number direction keeps the default one.
	EXPECT_EQ(box->getDirection(), Vec(0, 0.03f, 0));
	// Negative counts compare as large unsigned numbers.
	EXPECT_EQ(box->getMaxParticlesPerSecond(), 200u);
	EXPECT_EQ(box->getMinParticlesPerSecond(), 200u);
	EXPECT_EQ(box->getMaxLifeTime(), 400u);
	// A negative angle passes through unchanged, unlike the negative spin time, which becomes 0.
	EXPECT_EQ(box->getMaxAngleDegrees(), -30);
	ASSERT_EQ(affectorTypes(node), (std::vector<std::int32_t>{scene::EPAT_GRAVITY, scene::EPAT_SPIN}));
	auto* gravity = static_cast<scene::IParticleGravityAffector*>(node->getAffectors()[0]);
	EXPECT_EQ(gravity->getGravity(), Vec(0, -0.03f, 0));
	EXPECT_EQ(gravity->getTimeForceLost(), 1000.0f);
	EXPECT_EQ(static_cast<scene::IParticleSpinAffector*>(node->getAffectors()[1])->getSpinTime(), 0.0f);

	// The restored node steps without trouble.
	node->doParticleSystem(1);
	// The steps lie 499 ms apart, while a rate of 200 per second means one particle every 5 ms, so
	// there must be particles for the checks below.
	node->doParticleSystem(500);
	for (const scene::SParticle& particle : node->getParticles())
		EXPECT_TRUE(std::isfinite(particle.position.X) && std::isfinite(particle.position.Y) &&
					std::isfinite(particle.position.Z));
	EXPECT_GT(node->getParticleCount(), 0u);

	// An emitter block without "MaxAngleDegrees" starts the scan at index 0; restoring keeps
	// the live particles.
	const std::uint32_t alive = node->getParticleCount();
	io::CAttributes headless;
	// Gravity is written in front of the emitter entry, where only a scan from the very first
	// entry can find it.
	gravityBlock(&headless);
	headless.addEnum("Emitter", scene::EPET_POINT, scene::ParticleEmitterTypeNames);
	node->deserializeAttributes(&headless, nullptr);
	ASSERT_NE(node->getEmitter(), nullptr);
	// With no rates in the bag the maximum ends at 1, the bottom of the range for restored rates.
	EXPECT_EQ(node->getEmitter()->getMaxParticlesPerSecond(), 1u);
	// The spin affector from the first restore is gone: an emitter entry makes the affector list
	// start anew instead of growing.
	EXPECT_EQ(affectorTypes(node), std::vector<std::int32_t>{scene::EPAT_GRAVITY});
	EXPECT_EQ(node->getParticleCount(), alive);
	node->drop();
}

} // namespace particleattributestest
