/*
 * Drives a particle system node with hand-picked times in milliseconds and checks the particles,
 * bounding box, references and time it is left with. Most tests queue batches in a scripted
 * emitter, call doParticleSystem with rising times and read the node back. The first such call
 * only sets the starting time, so a test that needs particles makes at least two. The later tests
 * leave the fixture and use the engine's own emitters and affectors to check cloning, or a scene
 * manager to check registration.
 */
#include <algorithm>
#include <cmath>
#include <deque>
#include <vector>

#include <gtest/gtest.h>

#include "fixtures/LogCapture.h"
#include "lumora/os/Timer.h"
#include "lumora/scene/CParticleBoxEmitter.h"
#include "lumora/scene/CParticleEmitterBase.h"
#include "lumora/scene/CParticleFadeOutAffector.h"
#include "lumora/scene/CParticleGravityAffector.h"
#include "lumora/scene/CParticleSystemSceneNode.h"
#include "lumora/scene/IParticleAffector.h"
#include "lumora/scene/IParticleAnimatedMeshSceneNodeEmitter.h"
#include "lumora/scene/IParticleCylinderEmitter.h"
#include "lumora/scene/IParticleEmitter.h"
#include "lumora/scene/IParticleMeshEmitter.h"
#include "lumora/scene/IParticleRingEmitter.h"
#include "lumora/scene/IParticleSphereEmitter.h"
#include "lumora_scene/SceneTestSupport.h"

namespace particlesystemnodetest
{
using lumora::core::aabbox3d;
using lumora::core::dimension2d;
using lumora::scene::CParticleSystemSceneNode;
using lumora::scene::IParticleEmitter;
using lumora::scene::SParticle;
using lumora::video::SColor;
using Vec = lumora::core::vector3d<float>;

//! Hands out, on each call, the next batch queued (nothing once the queue is empty), and counts calls.
class QueueEmitter : public lumora::scene::CParticleEmitterBase<IParticleEmitter>
{
public:
	// The rates passed here must not be zero: the node does not call emitt at all while the
	// maximum rate is 0, and the queued batches would stay where they are.
	QueueEmitter() : CParticleEmitterBase(Vec(0, 0, 0), 1, 1, SColor(), SColor(), 0, 0, 0) {}
	~QueueEmitter() override
	{
		// Lets a test see the moment of deletion, which the raw pointer cannot show. The bool must
		// outlive the emitter.
		if (Deleted != nullptr)
			*Deleted = true;
	}

	std::uint32_t emitt(std::uint32_t, std::uint32_t, SParticle*& out) override
	{
		++Calls;
		// With nothing queued, out is left untouched, so the caller may read it only when the
		// returned count is above zero.
		if (Batches.empty())
			return 0;
		// The batch is copied into a member before it is popped, because out points into that
		// storage. The pointer holds until the next call that finds a batch, or until the emitter
		// is deleted.
		Current = Batches.front();
		Batches.pop_front();
		out = Current.data();
		return static_cast<std::uint32_t>(Current.size());
	}

	std::deque<std::vector<SParticle>> Batches;
	std::vector<SParticle> Current;
	int Calls = 0;
	bool* Deleted = nullptr;
};

// The death time is absolute, on the same clock as the times given to doParticleSystem, and not a
// life span. Fields not set here keep the defaults of SParticle.
SParticle particle(const Vec& position, const Vec& velocity, std::uint32_t death)
{
	SParticle p;
	p.position = position;
	p.velocity = velocity;
	p.birthVelocity = velocity;
	p.deathTime = death;
	return p;
}

void expectBox(const aabbox3d<float>& box, const Vec& min, const Vec& max, float tolerance = 1e-4f)
{
	EXPECT_NEAR(box.MinEdge.X, min.X, tolerance);
	EXPECT_NEAR(box.MinEdge.Y, min.Y, tolerance);
	EXPECT_NEAR(box.MinEdge.Z, min.Z, tolerance);
	EXPECT_NEAR(box.MaxEdge.X, max.X, tolerance);
	EXPECT_NEAR(box.MaxEdge.Y, max.Y, tolerance);
	EXPECT_NEAR(box.MaxEdge.Z, max.Z, tolerance);
}

//! A node of its own (one reference, dropped at the end) with a queue emitter it holds alone.
struct ClassicParticleStep : ::testing::Test
{
	// After the drop the node holds the emitter's only reference, so the emitter pointer is good
	// just as long as the node lives and keeps that emitter.
	ClassicParticleStep()
	{
		node = new CParticleSystemSceneNode(true, -1);
		emitter = new QueueEmitter();
		node->setEmitter(emitter);
		emitter->drop();
	}
	// Runs after each test of the fixture, so a test that drops the node itself has to leave
	// another one in its place.
	~ClassicParticleStep() override { node->drop(); }

	CParticleSystemSceneNode* node;
	QueueEmitter* emitter;
};

TEST_F(ClassicParticleStep, TheFirstStepOnlyRecordsTheTime)
{
	emitter->Batches.push_back({particle(Vec(5, 5, 5), Vec(0, 0, 0), 1000)});
	// There is no earlier time to measure a step from, so the emitter is not asked, the batch
	// stays queued and the box keeps its initial extent of 1 around the origin.
	node->doParticleSystem(100);
	EXPECT_EQ(emitter->Calls, 0);
	EXPECT_EQ(node->getParticleCount(), 0u);
	EXPECT_EQ(node->getLastEmitTime(), 100u);
	expectBox(node->getBoundingBox(), Vec(-1, -1, -1), Vec(1, 1, 1));
}

TEST_F(ClassicParticleStep, NewParticlesMoveByTheWholeStepAndLiveUntilAfterTheirDeathTime)
{
	node->setParticlesAreGlobal(false);
	node->setParticleSize(dimension2d<float>(2, 2));
	emitter->Batches.push_back({particle(Vec(0, 0, 0), Vec(1, 0, 0), 150)});
	node->doParticleSystem(100);
	// The step lasts 150 - 100 = 50 ms. A particle emitted in it moves for all 50 ms at 1 unit per
	// ms, hence X = 50, and half the particle size of 2 widens the box to 51.
	node->doParticleSystem(150);
	ASSERT_EQ(node->getParticleCount(), 1u) << "a death time equal to now survives the step";
	EXPECT_FLOAT_EQ(node->getParticles()[0].position.X, 50.0f);
	// A local box starts at the node's origin.
	expectBox(node->getBoundingBox(), Vec(-1, -1, -1), Vec(51, 1, 1));
	// A step of zero length neither moves nor removes anything. The next one, at 151, is the first
	// with a time past the death time of 150.
	node->doParticleSystem(150);
	EXPECT_EQ(node->getParticleCount(), 1u);
	node->doParticleSystem(151);
	EXPECT_EQ(node->getParticleCount(), 0u);
}

TEST_F(ClassicParticleStep, EmissionStopsAtTheLimit)
{
	// The first batch alone exceeds the limit, so the node must cut it: 16250 of the 20000 are
	// kept. The second batch then meets a node that is already full.
	emitter->Batches.push_back(std::vector<SParticle>(20000, particle(Vec(), Vec(), 100000)));
	emitter->Batches.push_back(std::vector<SParticle>(5, particle(Vec(), Vec(), 100000)));
	node->doParticleSystem(1);
	node->doParticleSystem(2);
	EXPECT_EQ(node->getParticleCount(), CParticleSystemSceneNode::kMaxParticles);
	EXPECT_EQ(node->getParticleCount(), 16250u);
	node->doParticleSystem(3);
	// A full node still asks its emitter, which makes the second call, but appends nothing from
	// the batch it gets.
	EXPECT_EQ(emitter->Calls, 2);
	EXPECT_EQ(node->getParticleCount(), 16250u) << "a full node takes none";
}

TEST_F(ClassicParticleStep, DeadParticlesLeaveInOneStablePass)
{
	node->setParticlesAreGlobal(false);
	std::vector<SParticle> batch;
	// Alive: 0, 3, 4, 6 (their Y tells them apart); the dead stand single and in runs.
	const std::uint32_t deaths[] = {900, 5, 5, 900, 900, 5, 900, 5};
	// At time 2 all eight are alive. At time 10 those with death time 5 (1, 2, 5 and 7) go, which
	// covers a run, a single one and the last element.
	for (int i = 0; i < 8; ++i)
		batch.push_back(particle(Vec(0, static_cast<float>(i), 0), Vec(), deaths[i]));
	emitter->Batches.push_back(batch);
	node->doParticleSystem(1);
	node->doParticleSystem(2);
	ASSERT_EQ(node->getParticleCount(), 8u);
	node->doParticleSystem(10);
	const std::vector<float> expected = {0, 3, 4, 6};
	ASSERT_EQ(node->getParticleCount(), expected.size());
	// The order is checked as well as the count: filling a gap with the last particle would leave
	// four survivors too, but not as 0, 3, 4, 6. The velocity is zero, so Y is still the starting
	// index.
	for (std::size_t i = 0; i < expected.size(); ++i)
		EXPECT_EQ(node->getParticles()[i].position.Y, expected[i]) << i;
}

TEST_F(ClassicParticleStep, GlobalParticlesTakeTheNodesTransformButKeepTheirVelocity)
{
	node->setPosition(Vec(10, 0, 0));
	node->setRotation(lumora::core::quaternion(0.0f, 1.5707964f, 0.0f));
	// Brings the absolute matrix up to date with the new position and rotation before the step. No
	// scene manager does it for this node, and the expected values below come from that matrix.
	node->updateAbsolutePosition(false);
	const lumora::core::CMatrix4<float>& m = node->getAbsoluteTransformation();
	emitter->Batches.push_back({particle(Vec(1, 0, 0), Vec(1, 0, 0), 100000)});
	node->doParticleSystem(100);
	node->doParticleSystem(101);
	ASSERT_EQ(node->getParticleCount(), 1u);
	const SParticle& p = node->getParticles()[0];
	Vec turned;
	// The expected direction is computed with the node's own matrix, so the test does not depend
	// on which way a positive turn goes. Only the rotation applies to a direction, not the offset
	// of 10.
	m.rotateVect(turned, Vec(1, 0, 0));
	EXPECT_NEAR(std::fabs(turned.Z), 1.0f, 1e-5f) << "a quarter turn about Y takes X to Z";
	EXPECT_NEAR(p.birthVelocity.X, turned.X, 1e-5f);
	EXPECT_NEAR(p.birthVelocity.Z, turned.Z, 1e-5f);
	EXPECT_EQ(p.velocity, Vec(1, 0, 0)) << "velocity is not turned";
	// Placed at the node's transform of (1, 0, 0), then moved by (1, 0, 0) for the 1 ms step.
	EXPECT_NEAR(p.position.X, 10.0f + turned.X + 1.0f, 1e-4f);
	EXPECT_NEAR(p.position.Z, turned.Z, 1e-4f);
	// The box is back in node space: around the node's origin and the particle's place before the
	// node's transform, widened by half the particle size.
	Vec back;
	lumora::core::CMatrix4<float> inverse;
	ASSERT_TRUE(m.getInverse(inverse));
	inverse.transformVect(back, p.position);
	// Half of the default particle size of 5, since this test sets no size.
	const float h = 2.5f;
	// The sign of back.Z depends on the turning direction, so min and max against 0 pick the
	// proper side. The origin is part of the box in either case.
	expectBox(node->getBoundingBox(), Vec(std::min(0.0f, back.X) - h, -h, std::min(0.0f, back.Z) - h),
			  Vec(std::max(0.0f, back.X) + h, h, std::max(0.0f, back.Z) + h), 1e-3f);
}

TEST_F(ClassicParticleStep, AGlobalNodeThatCannotBeInvertedCollapsesItsBoxToTheOrigin)
{
	// A scale of zero makes the absolute matrix singular, so the box cannot be brought back from
	// world to node space. The particle is still emitted and counted, but the box becomes a single
	// point, without even the widening by the particle size.
	node->setScale(Vec(0, 0, 0));
	node->updateAbsolutePosition(false);
	emitter->Batches.push_back({particle(Vec(3, 4, 5), Vec(), 100000)});
	node->doParticleSystem(1);
	node->doParticleSystem(2);
	ASSERT_EQ(node->getParticleCount(), 1u);
	expectBox(node->getBoundingBox(), Vec(0, 0, 0), Vec(0, 0, 0));
}

TEST_F(ClassicParticleStep, WhenAllLocalParticlesDieTheBoxShrinksToTheParticleSizeAndStays)
{
	node->setParticlesAreGlobal(false);
	node->setParticleSize(dimension2d<float>(4, 6));
	emitter->Batches.push_back({particle(Vec(50, 60, 70), Vec(), 2), particle(Vec(-50, 0, 0), Vec(), 2)});
	node->doParticleSystem(1);
	node->doParticleSystem(2);
	// The larger side of the 4 by 6 size counts, so the margin is 3 on each axis: X runs from -50
	// - 3 to 50 + 3, and the maximum Z is 70 + 3. Both particles are still there because their
	// death time equals now.
	expectBox(node->getBoundingBox(), Vec(-53, -3, -3), Vec(53, 63, 73));
	// Now 3 is past the death time of 2, so both go and the box falls back to the origin with the
	// margin of 3. The step at 4 shows that an empty node keeps that box.
	node->doParticleSystem(3);
	EXPECT_EQ(node->getParticleCount(), 0u);
	expectBox(node->getBoundingBox(), Vec(-3, -3, -3), Vec(3, 3, 3));
	node->doParticleSystem(4);
	expectBox(node->getBoundingBox(), Vec(-3, -3, -3), Vec(3, 3, 3));
}

TEST_F(ClassicParticleStep, AParticleSizeThatIsNotANumberKeepsTheSizeAndTheBoxFinite)
{
	node->setParticlesAreGlobal(false);
	node->setParticleSize(dimension2d<float>(4, 6));
	LogCapture log;
	// One bad side rejects the whole size: the valid 1 next to it is not taken either, and the
	// earlier 4 by 6 remains. The box of a later step is checked too, since a NaN margin would
	// spread into its edges.
	node->setParticleSize(dimension2d<float>(std::nanf(""), 1));
	node->setParticleSize(dimension2d<float>(1, INFINITY));
	EXPECT_TRUE(log.contains("not a number")) << log.text();
	EXPECT_EQ(node->getParticleSize().Width, 4.0f);
	EXPECT_EQ(node->getParticleSize().Height, 6.0f);
	emitter->Batches.push_back({particle(Vec(), Vec(), 100000)});
	node->doParticleSystem(1);
	node->doParticleSystem(2);
	expectBox(node->getBoundingBox(), Vec(-3, -3, -3), Vec(3, 3, 3));
}

TEST_F(ClassicParticleStep, AnInvisibleNodeMovesAndRemovesButEmitsNothing)
{
	node->setParticlesAreGlobal(false);
	emitter->Batches.push_back({particle(Vec(), Vec(0, 1, 0), 20), particle(Vec(), Vec(0, 2, 0), 5)});
	emitter->Batches.push_back({particle(Vec(), Vec(), 100000)});
	node->doParticleSystem(1);
	node->doParticleSystem(2);
	node->setVisible(false);
	// The first particle rose 1 unit in the step to 2 and rises 10 more here, giving 11. The
	// second, with death time 5, is removed. The other batch stays queued because a hidden node
	// does not call the emitter.
	node->doParticleSystem(12);
	EXPECT_EQ(emitter->Calls, 1);
	ASSERT_EQ(node->getParticleCount(), 1u);
	EXPECT_FLOAT_EQ(node->getParticles()[0].position.Y, 11.0f);
}

TEST_F(ClassicParticleStep, AZeroMaximumRateAsksTheEmitterForNothing)
{
	emitter->setMaxParticlesPerSecond(0);
	emitter->Batches.push_back({particle(Vec(), Vec(), 100000)});
	node->doParticleSystem(1);
	node->doParticleSystem(2);
	EXPECT_EQ(emitter->Calls, 0);
	EXPECT_EQ(node->getParticleCount(), 0u);
}

TEST_F(ClassicParticleStep, TheNodeHoldsItsEmitterAndAffectorsAndDropsThemWhenItGoes)
{
	bool deleted = false;
	emitter->Deleted = &deleted;
	EXPECT_EQ(emitter->getReferenceCount(), 1);
	// The node holds the only reference at this point, so releasing the old emitter before taking
	// the new one would delete the very object being set.
	node->setEmitter(emitter);
	EXPECT_EQ(emitter->getReferenceCount(), 1) << "setting the same emitter again keeps one reference";
	auto* gravity = node->createGravityAffector(Vec(0, -1, 0), 500);
	node->addAffector(gravity);
	EXPECT_EQ(gravity->getReferenceCount(), 2);
	// Creation gives the test one reference and adding gives the node one. This grab makes three,
	// so the removal must leave two, and adding it again and then dropping the node must end at
	// two as well.
	gravity->grab();
	node->removeAllAffectors();
	EXPECT_EQ(gravity->getReferenceCount(), 2);
	node->addAffector(gravity);
	node->drop();
	node = nullptr;
	EXPECT_TRUE(deleted);
	EXPECT_EQ(gravity->getReferenceCount(), 2);
	// Gives back the two references the test still owns, one from creation and one from the grab.
	gravity->drop();
	gravity->drop();
	// The fixture's destructor drops whatever node points to, so it needs a live one. The emitter
	// pointer is dead from here on.
	node = new CParticleSystemSceneNode(false, -1);
}

TEST_F(ClassicParticleStep, AnimationRunsOnTheEngineTimerNotOnTheSceneTime)
{
	// The timer is shared by the whole process, so it is reset here and again at the end to keep
	// its state out of other tests.
	lumora::os::Timer::reset();
	lumora::os::Timer::setTime(500);
	node->onAnimate(99999);
	EXPECT_EQ(node->getLastEmitTime(), 500u);
	lumora::os::Timer::stopTimer();
	lumora::os::Timer::setTime(700);
	node->onAnimate(99999);
	EXPECT_EQ(node->getLastEmitTime(), 500u) << "a stopped timer changes nothing";
	lumora::os::Timer::startTimer();
	lumora::os::Timer::setTime(700);
	// The argument is lower than the earlier times, yet the recorded time becomes 700, so it comes
	// from the timer and not from the argument.
	node->onAnimate(1);
	EXPECT_EQ(node->getLastEmitTime(), 700u);
	lumora::os::Timer::reset();
}

TEST(ClassicParticleNode, CloneHasNoParticlesAndAnEmitterAndAffectorsOfItsOwnWithTheSameSettings)
{
	auto* node = new CParticleSystemSceneNode(false, 7, Vec(1, 2, 3), Vec(0.0f, 0.5f, 0.0f), Vec(2, 2, 2));
	node->setParticleSize(dimension2d<float>(3, 4));
	node->setParticlesAreGlobal(false);
	// This and the transparency get values other than those a copy starts with, or the checks that
	// they are not copied would prove nothing.
	node->setBillboardType(lumora::scene::EPBT_AXIS_ALIGNED);
	node->setTransparency(0.25f);
	auto* box = node->createBoxEmitter(aabbox3d<float>(-1, -2, -3, 4, 5, 6), Vec(0, 0.5f, 0), 100, 200,
									   SColor(1, 2, 3, 4), SColor(5, 6, 7, 8), 300, 400, 15);
	node->setEmitter(box);
	box->drop();
	auto* fade = node->createFadeOutParticleAffector(SColor(9, 8, 7, 6), 750);
	auto* gravity = node->createGravityAffector(Vec(0, 0, -2), 250);
	// Switched off so that the copy of the enabled flag can be told from a fresh affector's state.
	gravity->setEnabled(false);
	node->addAffector(fade);
	node->addAffector(gravity);
	fade->drop();
	gravity->drop();
	node->doParticleSystem(1);
	// A step of 99 ms is enough even at the lowest rate of 100 per second, one particle every 10
	// ms. With a life of at least 300 ms the particles are still alive when the node is cloned, so
	// an empty copy means something.
	node->doParticleSystem(100);
	ASSERT_GT(node->getParticleCount(), 0u);

	auto* copy = static_cast<CParticleSystemSceneNode*>(node->clone());
	ASSERT_NE(copy, nullptr);
	EXPECT_EQ(copy->getParticleCount(), 0u);
	EXPECT_EQ(copy->getID(), 7);
	EXPECT_EQ(copy->getPosition(), Vec(1, 2, 3));
	EXPECT_EQ(copy->getScale(), Vec(2, 2, 2));
	// The node turns about Y alone, so Y and W are the parts of the quaternion that carry the
	// rotation.
	EXPECT_NEAR(copy->getRotation().Y, node->getRotation().Y, 1e-5f);
	EXPECT_NEAR(copy->getRotation().W, node->getRotation().W, 1e-5f);
	EXPECT_EQ(copy->getParticleSize().Width, 3.0f);
	EXPECT_EQ(copy->getParticleSize().Height, 4.0f);
	EXPECT_FALSE(copy->getParticlesAreGlobal());
	EXPECT_EQ(copy->getLastEmitTime(), 100u);
	EXPECT_EQ(copy->getBillboardType(), lumora::scene::EPBT_POINT) << "not copied";
	EXPECT_EQ(copy->getTransparency(), 1.0f) << "not copied";

	auto* copiedBox = dynamic_cast<lumora::scene::IParticleBoxEmitter*>(copy->getEmitter());
	ASSERT_NE(copiedBox, nullptr);
	EXPECT_NE(copy->getEmitter(), node->getEmitter());
	// One reference means that the copy alone holds its emitter: cloning left no extra one behind
	// that would keep it alive after the copy is dropped.
	EXPECT_EQ(copiedBox->getReferenceCount(), 1);
	EXPECT_EQ(copiedBox->getBox(), aabbox3d<float>(-1, -2, -3, 4, 5, 6));
	EXPECT_EQ(copiedBox->getDirection(), Vec(0, 0.5f, 0));
	EXPECT_EQ(copiedBox->getMinParticlesPerSecond(), 100u);
	EXPECT_EQ(copiedBox->getMaxParticlesPerSecond(), 200u);
	EXPECT_EQ(copiedBox->getMinStartColor().color, SColor(1, 2, 3, 4).color);
	EXPECT_EQ(copiedBox->getMaxStartColor().color, SColor(5, 6, 7, 8).color);
	EXPECT_EQ(copiedBox->getMinLifeTime(), 300u);
	EXPECT_EQ(copiedBox->getMaxLifeTime(), 400u);
	EXPECT_EQ(copiedBox->getMaxAngleDegrees(), 15);

	ASSERT_EQ(copy->getAffectors().size(), 2u);
	// The fixed indices also check that the affectors keep the order in which they were added,
	// fade first and gravity second.
	auto* copiedFade = dynamic_cast<lumora::scene::IParticleFadeOutAffector*>(copy->getAffectors()[0]);
	auto* copiedGravity = dynamic_cast<lumora::scene::IParticleGravityAffector*>(copy->getAffectors()[1]);
	ASSERT_NE(copiedFade, nullptr);
	ASSERT_NE(copiedGravity, nullptr);
	EXPECT_NE(copy->getAffectors()[0], node->getAffectors()[0]) << "affectors of its own";
	EXPECT_EQ(copiedFade->getTargetColor().color, SColor(9, 8, 7, 6).color);
	EXPECT_EQ(copiedFade->getFadeOutTime(), 750.0f);
	EXPECT_EQ(copiedGravity->getGravity(), Vec(0, 0, -2));
	EXPECT_EQ(copiedGravity->getTimeForceLost(), 250.0f);
	EXPECT_FALSE(copiedGravity->getEnabled());
	EXPECT_EQ(copiedGravity->getReferenceCount(), 1);
	// A change to the original's affector stays there.
	static_cast<lumora::scene::IParticleGravityAffector*>(node->getAffectors()[1])->setGravity(Vec(9, 9, 9));
	EXPECT_EQ(copiedGravity->getGravity(), Vec(0, 0, -2));

	copy->drop();
	node->drop();
}

TEST(ClassicParticleNode, ACloneOfEveryEmitterKindKeepsTheKindAndItsShape)
{
	auto* node = new CParticleSystemSceneNode(false, -1);
	// Through the interface, which carries the creating operations' defaults.
	lumora::scene::IParticleSystemSceneNode* make = node;
	// Each entry owns the reference from its creation until the loop hands the emitter to the node
	// and drops it.
	struct SCase
	{
		IParticleEmitter* emitter;
		std::int32_t type;
	};
	const SCase cases[] = {
		{make->createPointEmitter(), lumora::scene::EPET_POINT},
		{make->createCylinderEmitter(Vec(1, 2, 3), 4, Vec(0, 1, 0), 5, true), lumora::scene::EPET_CYLINDER},
		{make->createRingEmitter(Vec(1, 2, 3), 4, 0.5f), lumora::scene::EPET_RING},
		{make->createSphereEmitter(Vec(1, 2, 3), 6), lumora::scene::EPET_SPHERE},
		{make->createMeshEmitter(nullptr), lumora::scene::EPET_MESH},
		{make->createAnimatedMeshSceneNodeEmitter(nullptr), lumora::scene::EPET_ANIMATED_MESH},
	};
	for (const SCase& c : cases)
	{
		SCOPED_TRACE(c.type);
		// Set after creation, so a clone that only made a new emitter of the same kind would miss
		// it.
		c.emitter->setMinParticlesPerSecond(42);
		// Replaces the emitter of the previous round. From the drop that follows, the node's
		// reference keeps this one alive for the comparison with the copy's emitter.
		node->setEmitter(c.emitter);
		c.emitter->drop();
		auto* copy = static_cast<CParticleSystemSceneNode*>(node->clone());
		ASSERT_NE(copy->getEmitter(), nullptr);
		EXPECT_NE(copy->getEmitter(), c.emitter);
		EXPECT_EQ(copy->getEmitter()->getType(), c.type);
		EXPECT_EQ(copy->getEmitter()->getMinParticlesPerSecond(), 42u);
		// Cylinder, ring and sphere have shape values to compare. For the point emitter and the
		// two mesh kinds, made here without a mesh, the type and the rate are checked.
		if (c.type == lumora::scene::EPET_CYLINDER)
		{
			auto* cylinder = dynamic_cast<lumora::scene::IParticleCylinderEmitter*>(copy->getEmitter());
			ASSERT_NE(cylinder, nullptr);
			EXPECT_EQ(cylinder->getCenter(), Vec(1, 2, 3));
			EXPECT_EQ(cylinder->getRadius(), 4.0f);
			EXPECT_EQ(cylinder->getLength(), 5.0f);
			EXPECT_TRUE(cylinder->getOutlineOnly());
		}
		if (c.type == lumora::scene::EPET_RING)
		{
			EXPECT_EQ(dynamic_cast<lumora::scene::IParticleRingEmitter*>(copy->getEmitter())->getThickness(), 0.5f);
		}
		if (c.type == lumora::scene::EPET_SPHERE)
		{
			EXPECT_EQ(dynamic_cast<lumora::scene::IParticleSphereEmitter*>(copy->getEmitter())->getRadius(), 6.0f);
		}
		copy->drop();
	}
	node->drop();
}

TEST(ClassicParticleNode, RegistersInTheAutomaticPassOnlyWhileItHoldsParticles)
{
	scenetest::SceneFixture scene;
	lumora::scene::ISceneNode* made = scene.manager->addSceneNode("particleSystem", nullptr);
	ASSERT_NE(made, nullptr);
	auto* node = dynamic_cast<CParticleSystemSceneNode*>(made);
	ASSERT_NE(node, nullptr);
	// A node made by its type name starts without an emitter, so it holds no particles for the
	// first registration below.
	EXPECT_EQ(node->getEmitter(), nullptr);
	EXPECT_EQ(node->getMaterialCount(), 1u);
	node->getMaterialSlot(0) = scene.materials.make("ptcl", 3, false);
	EXPECT_EQ(node->getMaterial(0), node->getMaterialSlot(0));

	// The result is true with or without particles, so only the manager's list shows whether the
	// node was queued for drawing.
	EXPECT_TRUE(node->onRegisterSceneNode());
	EXPECT_TRUE(scene.manager->SolidList.empty());
	auto* emitter = new QueueEmitter();
	emitter->Batches.push_back({particle(Vec(), Vec(), 100000)});
	node->setEmitter(emitter);
	emitter->drop();
	node->doParticleSystem(1);
	node->doParticleSystem(2);
	EXPECT_TRUE(node->onRegisterSceneNode());
	// The node registers for the automatic pass, and the material made above puts it in the solid
	// list. The single entry also shows that the earlier, empty registration added nothing.
	ASSERT_EQ(scene.manager->SolidList.size(), 1u);
	EXPECT_EQ(scene.manager->SolidList[0].Node, node);
	EXPECT_EQ(scene.manager->SolidList[0].Material, node->getMaterialSlot(0));
}

} // namespace particlesystemnodetest
