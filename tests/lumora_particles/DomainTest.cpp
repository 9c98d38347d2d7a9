/*
 * Checks the shapes particles are born in, first on their own and then inside an emitter. A domain
 * draws a point from a random generator, tells whether a point lies inside, and is placed by a
 * matrix. The emitter tests set the type and sizes as parameters, call reset so that they take
 * effect, and then update to give birth to particles. Generators constructed without arguments
 * start in the same state, so two domains can be compared point by point when each draws from its
 * own.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "lumora_particles/ParticleFixtures.h"
#include "particlesystem/include/BehaviorModels/PEmitterModel.h"
#include "particlesystem/include/PSRandom.h"
#include "particlesystem/scr/PDomain.h"

using namespace lumora;
using namespace lumora::ps;

namespace
{

matrix4 translation(const vector3df& t)
{
	matrix4 m;
	m.setTranslation(t);
	return m;
}

// The scale goes on the diagonal and the translation sits in other elements, so t itself is not
// scaled.
matrix4 scaledTranslation(float scale, const vector3df& t)
{
	matrix4 m = translation(t);
	m[0] = m[5] = m[10] = scale;
	return m;
}

//! Rotation by 90 degrees about x: y goes to z, z to -y.
matrix4 quarterTurnAboutX()
{
	// Elements 4 to 6 are the image of y, here (0, 0, 1), and elements 8 to 10 the image of z,
	// here (0, -1, 0).
	matrix4 m;
	m[5] = 0;
	m[6] = 1;
	m[9] = -1;
	m[10] = 0;
	return m;
}

} // namespace

TEST(PDBox, ExtentsGiveCornersSizeAndAClosedInside)
{
	PDBox box(2, 4, 6);
	// 2 + 4 + 6, where the volume would be 48.
	EXPECT_EQ(box.size(), 12.0f) << "the sum of the extents";
	EXPECT_EQ(box.getMinimum(), vector3df(-1, -2, -3));
	EXPECT_EQ(box.getMaximum(), vector3df(1, 2, 3));
	EXPECT_EQ(box.getType(), PDomain::EDT_BOX);
	EXPECT_TRUE(box.within(vector3df(1, 0, 0))) << "a point on the maximum face";
	EXPECT_TRUE(box.within(vector3df(-1, -2, -3)));
	EXPECT_FALSE(box.within(vector3df(1.01f, 0, 0)));

	PSRandom random;
	for (int i = 0; i < 200; ++i)
		ASSERT_TRUE(box.within(box.generate(random)));

	// The two corners may come in any order, as minimum and maximum are sorted out for each axis:
	// x from 3 and 1, z from 5 and 4. The size is then 2 + 3 + 1.
	PDBox corners(vector3df(3, -1, 5), vector3df(1, 2, 4));
	EXPECT_EQ(corners.getMinimum(), vector3df(1, -1, 4));
	EXPECT_EQ(corners.getMaximum(), vector3df(3, 2, 5));
	EXPECT_EQ(corners.size(), 6.0f);
}

TEST(PDBox, TransformRebuildsFromTheExtentsEachTime)
{
	PDBox box(2, 4, 6);
	box.transform(translation(vector3df(10, 0, 0)));
	// The second placement starts again from the extents about the origin, so the box spans 9 to
	// 11 in x and not 19 to 21.
	box.transform(translation(vector3df(10, 0, 0)));
	EXPECT_EQ(box.getMinimum(), vector3df(9, -2, -3)) << "placements do not add up";
	EXPECT_EQ(box.getMaximum(), vector3df(11, 2, 3));
}

TEST(PDSphere, AShellOfEqualRadiiIsASurfaceAndOtherwiseAnyDistance)
{
	PSRandom random;
	PDSphere surface(vector3df(0, 0, 0), 3, 3);
	// With equal radii the size is the area, 4 * pi * 3 * 3. With different radii it is the
	// volume, for the ball below 4/3 * pi * 27.
	EXPECT_NEAR(surface.size(), 4 * 3.1415927f * 9, 1e-3f);
	for (int i = 0; i < 200; ++i)
		ASSERT_NEAR(surface.generate(random).getLength(), 3.0f, 1e-5f);

	PDSphere ball(vector3df(0, 0, 0), 0, 3);
	EXPECT_EQ(ball.getOuterRadius(), 3.0f) << "the larger radius is the outer one";
	EXPECT_EQ(ball.getInnerRadius(), 0.0f);
	EXPECT_NEAR(ball.size(), 4.1887903f * 27, 1e-3f);
	// Each starts at the opposite end of the range, so the samples have to move both. The checks
	// after the loop fail if the points gather at the surface or at the centre.
	float nearest = 3, farthest = 0;
	for (int i = 0; i < 500; ++i)
	{
		const vector3df p = ball.generate(random);
		ASSERT_TRUE(ball.within(p));
		nearest = std::fmin(nearest, p.getLength());
		farthest = std::fmax(farthest, p.getLength());
	}
	EXPECT_LT(nearest, 0.5f);
	EXPECT_GT(farthest, 2.5f);
}

TEST(PDSphere, OnlyTheTranslationPlacesIt)
{
	PDSphere sphere(vector3df(0, 0, 0), 1, 2);
	// The scale of 2 must leave the radii at 1 and 2. A point 1.5 from the new centre is then
	// inside, and one 0.5 from it is in the hollow.
	sphere.transform(scaledTranslation(2, vector3df(5, 0, 0)));
	EXPECT_EQ(sphere.getCentre(), vector3df(5, 0, 0));
	EXPECT_EQ(sphere.getOuterRadius(), 2.0f);
	EXPECT_EQ(sphere.getInnerRadius(), 1.0f);
	EXPECT_TRUE(sphere.within(vector3df(6.5f, 0, 0)));
	EXPECT_FALSE(sphere.within(vector3df(5.5f, 0, 0))) << "inside the hollow";
}

TEST(PDCylinder, StandsAlongYAroundTheOrigin)
{
	// Height 4 and radius 1: y runs from -2 to 2 and the size is the volume, pi * 1 * 1 * 4.
	PDCylinder cylinder(4, 1);
	EXPECT_NEAR(cylinder.size(), 3.1415927f * 4, 1e-5f);
	PSRandom random;
	for (int i = 0; i < 300; ++i)
	{
		const vector3df p = cylinder.generate(random);
		ASSERT_GE(p.Y, -2.0f);
		ASSERT_LE(p.Y, 2.0f);
		ASSERT_LE(p.X * p.X + p.Z * p.Z, 1.0f + 1e-5f);
		ASSERT_TRUE(cylinder.within(p));
	}
	EXPECT_FALSE(cylinder.within(vector3df(0, 2.5f, 0)));
	EXPECT_FALSE(cylinder.within(vector3df(1.2f, 0, 0)));
}

TEST(PDCylinder, ATranslationMovesTheSamePoints)
{
	const vector3df t(3, -4, 7);
	PDCylinder plain(4, 1);
	PDCylinder moved(4, 1);
	moved.transform(translation(t));
	// Two generators in the same state: both cylinders must use up the same random values for each
	// point, or the pairs would drift apart.
	PSRandom a, b;
	for (int i = 0; i < 50; ++i)
		ASSERT_TRUE(moved.generate(b).equals(plain.generate(a) + t, 1e-5f));

	// Scaled, the inside follows the longer axis.
	PDCylinder scaled(4, 1);
	// The half height of 2 becomes 4, which lies between the two points tested.
	scaled.transform(scaledTranslation(2, vector3df(0, 0, 0)));
	EXPECT_TRUE(scaled.within(vector3df(0, 3.9f, 0)));
	EXPECT_FALSE(scaled.within(vector3df(0, 4.1f, 0)));

	// Turned a quarter about x, the axis lies along z.
	PDCylinder turned(4, 1);
	turned.transform(quarterTurnAboutX());
	// 1.9 is within the half height of 2 along the new axis. Along y the same distance is now
	// measured from the axis and exceeds the radius of 1.
	EXPECT_TRUE(turned.within(vector3df(0, 0, 1.9f)));
	EXPECT_FALSE(turned.within(vector3df(0, 1.9f, 0)));
}

TEST(PDomain, CopiesKeepKindAndShape)
{
	PSRandom a, b;
	std::unique_ptr<PDomain> domains[] = {std::make_unique<PDBox>(1, 2, 3),
	                                      std::make_unique<PDSphere>(vector3df(1, 1, 1), 0.5f, 2),
	                                      std::make_unique<PDCylinder>(3, 2)};
	for (auto& domain : domains)
	{
		// The copy is a separate object that the caller has to delete, hence the unique_ptr.
		std::unique_ptr<PDomain> copy(domain->copy());
		EXPECT_EQ(copy->getType(), domain->getType());
		EXPECT_EQ(copy->size(), domain->size());
		EXPECT_EQ(copy->generate(a), domain->generate(b));
	}
}

TEST(PDomain, ZeroSizesGiveFiniteShapes)
{
	PSRandom random;
	PDCylinder flat(0, 1);
	// The squared length is finite only if no coordinate is infinite or not a number, so one check
	// covers all three.
	EXPECT_TRUE(std::isfinite(flat.generate(random).getLengthSQ())) << "no axis to divide by";
	EXPECT_TRUE(flat.within(vector3df(0.5f, 0, 0))) << "a disc";
	PDSphere point(vector3df(1, 2, 3), 0, 0);
	EXPECT_EQ(point.generate(random), vector3df(1, 2, 3));
	PDBox none(0, 0, 0);
	EXPECT_EQ(none.generate(random), vector3df(0, 0, 0));
}

class ParticleEmitter : public ParticleSystemFixture
{
};

TEST_F(ParticleEmitter, TypeZeroIsABoxOfWidthHeightAndLength)
{
	SystemPtr system = makeSystem(true, 200);
	system->setParameter("EmitterType", std::int32_t(0));
	system->setParameter("Width", 4.0f);
	system->setParameter("Height", 2.0f);
	system->setParameter("RadiusLength", 6.0f);
	system->setParameter("BirthRate", 1000.0f);
	system->setParameter("Life", 10.0f);
	system->reset();
	// 1000 births a second for 0.2 seconds give 200, which is also the maximum the system was made
	// with. A life of 10 keeps them all alive.
	system->update(0.2f);
	ASSERT_EQ(system->Particles.size(), 200u);
	// Low starts above and high below anything the box can give, so the first particle sets both.
	vector3df low(100, 100, 100), high(-100, -100, -100);
	for (const SParticle& p : system->Particles)
	{
		low.set(std::fmin(low.X, p.position.X), std::fmin(low.Y, p.position.Y), std::fmin(low.Z, p.position.Z));
		high.set(std::fmax(high.X, p.position.X), std::fmax(high.Y, p.position.Y), std::fmax(high.Z, p.position.Z));
	}
	EXPECT_GE(low.X, -2.0f);
	EXPECT_LE(high.X, 2.0f);
	EXPECT_GE(low.Y, -1.0f);
	EXPECT_LE(high.Y, 1.0f);
	EXPECT_GE(low.Z, -3.0f);
	EXPECT_LE(high.Z, 3.0f);
	// Beyond -2.5 is out of reach for the width, which ends at 2, and for the height, which ends
	// at 1.
	EXPECT_LT(low.Z, -2.5f) << "the length lies along z";
	EXPECT_GT(high.X, 1.5f);
}

TEST_F(ParticleEmitter, TypeOneIsABallThatIgnoresScaleAndRotation)
{
	NodeTransform = quarterTurnAboutX();
	// Elements 0 to 2 are the x row, so x alone is stretched. A ball that followed the node would
	// reach up to 15 along x instead of 5.
	for (int i : {0, 1, 2})
		NodeTransform[i] *= 3;
	NodeTransform.setTranslation(vector3df(10, 20, 30));
	SystemPtr system = makeSystem(true, 300);
	system->setParameter("EmitterType", std::int32_t(1));
	system->setParameter("RadiusLength", 5.0f);
	system->setParameter("BirthRate", 3000.0f);
	system->setParameter("Life", 10.0f);
	system->reset();
	system->update(0.1f);
	ASSERT_EQ(system->Particles.size(), 300u);
	float farthest = 0;
	for (const SParticle& p : system->Particles)
		farthest = std::fmax(farthest, (p.position - vector3df(10, 20, 30)).getLength());
	EXPECT_LE(farthest, 5.0f + 1e-4f);
	EXPECT_GT(farthest, 4.5f);
}

TEST_F(ParticleEmitter, ChangesOfTypeWaitForTheResetAndAnUnknownTypeEmitsAtTheNode)
{
	NodeTransform.setTranslation(vector3df(1, 2, 3));
	SystemPtr system = makeSystem(true, 10);
	system->setParameter("BirthRate", 10.0f);
	system->setParameter("Life", 10.0f);
	system->setParameter("EmitterType", std::int32_t(7));
	// One birth, from 10 a second for 0.1 seconds, and still from the domain that makeSystem set
	// up.
	system->update(0.1f);
	ASSERT_EQ(system->Particles.size(), 1u);
	EXPECT_NE(system->Particles[0].position, vector3df(1, 2, 3)) << "still the box until the reset";

	// The reset also removes the particle born before it, so the count is 1 again after the next
	// update.
	system->reset();
	system->update(0.1f);
	ASSERT_EQ(system->Particles.size(), 1u);
	EXPECT_EQ(system->Particles[0].position, vector3df(1, 2, 3));
}

// A restarted effect keeps its domain's storage: the domain is set anew in place, placed back at
// the origin with the new sizes, and draws what a new one would.
TEST_F(ParticleSystemFixture, AResetKeepsADomainOfTheSameKindAndSetsItAnew)
{
	// The shapes that radius 1, width 2 and height 3 must give. The box takes the radius as its
	// length along z, the sphere uses the radius alone, and the cylinder uses height and radius.
	const std::unique_ptr<PDomain> fresh[] = {std::make_unique<PDBox>(2.0f, 3.0f, 1.0f),
											  std::make_unique<PDSphere>(vector3df(0, 0, 0), 1.0f, 0.0f),
											  std::make_unique<PDCylinder>(3.0f, 1.0f)};
	const auto size = [](IParticleSystem& system, std::int32_t type, float radius, float width, float height) {
		system.setParameter("EmitterType", type);
		system.setParameter("RadiusLength", radius);
		system.setParameter("Width", width);
		system.setParameter("Height", height);
	};
	for (std::int32_t type = 0; type < 3; ++type)
	{
		SCOPED_TRACE(type);
		SystemPtr system = makeSystem(true, 8);
		auto* emitter = dynamic_cast<PEmitterModel*>(system.get());
		ASSERT_NE(emitter, nullptr);
		// Sizes other than the final 1, 2, 3, so that a value left over from the first reset shows
		// up.
		size(*system, type, 5, 6, 7);
		system->reset();
		// The emitter hands out its domain as const. The cast lets the test place it, which leaves
		// a scale and a translation that the next reset has to undo.
		PDomain* first = const_cast<PDomain*>(emitter->getDomain());
		ASSERT_NE(first, nullptr);
		first->transform(scaledTranslation(2, vector3df(10, 0, 0))); // placed by a node
		size(*system, type, 1, 2, 3);
		system->reset();
		// The same address means the storage was kept. This has to hold before first is used
		// again, as a replaced domain would leave it dangling.
		ASSERT_EQ(emitter->getDomain(), first);
		EXPECT_EQ(first->getType(), fresh[type]->getType());
		EXPECT_EQ(first->size(), fresh[type]->size());
		PSRandom a, b;
		for (int i = 0; i < 20; ++i)
			ASSERT_EQ(first->generate(a), fresh[type]->generate(b));

		// Moves on to the next kind, with type 2 wrapping round to 0. The domain is asked for
		// again afterwards, since first may no longer exist.
		size(*system, (type + 1) % 3, 1, 2, 3);
		system->reset();
		ASSERT_NE(emitter->getDomain(), nullptr);
		EXPECT_EQ(emitter->getDomain()->getType(), fresh[(type + 1) % 3]->getType()) << "another kind is made anew";
	}
}
