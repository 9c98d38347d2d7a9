// The player's cover steps: request, walk, arrival, cover and idle, with the body's mask.
#include <gtest/gtest.h>

#include "VehicleUseFixture.h"

namespace
{
std::uint16_t maskOf(const Player& p)
{
	return p.body->GetShapeList()->GetFilterData().maskBits;
}
} // namespace

class CoverStepsTest : public VehicleUseTest
{
protected:
	// Gives the player a body with one disc. Its mask and the one in collisionFilter are both
	// 0xFFFF, so a bit taken away in cover shows up in maskOf, which reads the first shape of the
	// body.
	Player& current()
	{
		Player& p = player({0, 0, 0});
		physics::b2BodyDef def;
		p.body = PhysicAttributes::world()->CreateBody(&def);
		physics::b2CircleDef disc;
		disc.radius = 0.3f;
		disc.filter.maskBits = 0xFFFF;
		p.body->CreateShape(&disc);
		p.collisionFilter = {2, 0xFFFF, 0};
		Player::currentPlayer = &p;
		return p;
	}
	void TearDown() override
	{
		// Clearing the pointer after DestroyBody keeps the base TearDown from meeting a body that
		// is gone.
		for (auto& p : players)
			if (p->body != nullptr)
			{
				PhysicAttributes::world()->DestroyBody(p->body);
				p->body = nullptr;
			}
		Player::currentPlayer = nullptr;
		VehicleUseTest::TearDown();
	}
};

TEST_F(CoverStepsTest, TheStepsRunFromRequestToIdleWithTheCoverMaskInCover)
{
	Player& p = current();
	p.coverPoint = {500, 0, 0};
	EXPECT_FALSE(p.isCoverStepActive());
	p.takeCover();
	EXPECT_EQ(p.coverStep, Player::kCoverRequested);
	p.updateCoverStep();
	EXPECT_EQ(p.coverStep, Player::kCoverWalking);
	EXPECT_FLOAT_EQ(p.destination.X, 500.0f);
	// 961 is 31 squared, so the radius is stored squared.
	EXPECT_EQ(p.arrivalRadiusSq, 961);
	// The player's update marks the arrival.
	p.coverStep = Player::kCoverArrived;
	p.updateCoverStep();
	EXPECT_EQ(p.coverStep, Player::kCoverTaken);
	// 0xFFFB is 0xFFFF without bit 0x0004. The next update goes to idle and gives that bit back.
	EXPECT_EQ(maskOf(p), 0xFFFB);
	p.updateCoverStep();
	EXPECT_EQ(p.coverStep, Player::kCoverIdle);
	EXPECT_EQ(maskOf(p), 0xFFFF);
}

TEST_F(CoverStepsTest, ARequestWhileWalkingToCoverIsIgnoredAndTheWalkCanBeCancelled)
{
	Player& p = current();
	for (std::int32_t step : {Player::kCoverWalking, Player::kCoverArrived})
	{
		p.coverStep = step;
		p.takeCover();
		EXPECT_EQ(p.coverStep, step);
	}
	p.coverStep = Player::kCoverWalking;
	// An update made while walking ends in idle, not in arrival; the first test has to set
	// kCoverArrived by hand.
	p.updateCoverStep();
	EXPECT_EQ(p.coverStep, Player::kCoverIdle);
	EXPECT_EQ(p.hasDestination, 0);
	// The vehicle button cancels the walk too.
	p.coverStep = Player::kCoverWalking;
	p.toggleVehicleEntry(false);
	EXPECT_EQ(p.coverStep, Player::kCoverIdle);
}

TEST_F(CoverStepsTest, TheCoverModeTogglesBetweenItsTwoValuesOnly)
{
	Player& p = current();
	p.toggleCoverMode();
	EXPECT_EQ(p.coverMode, 0);
	p.toggleCoverMode();
	EXPECT_EQ(p.coverMode, 1);
	// 7 is neither 0 nor 1, so the toggle must leave it alone.
	p.coverMode = 7;
	p.toggleCoverMode();
	EXPECT_EQ(p.coverMode, 7);
}
