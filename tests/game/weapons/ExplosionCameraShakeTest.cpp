// The camera manager adds the explosion shake to the scene camera once a frame.
#include <gtest/gtest.h>

#include <cmath>

#include "Game/Weapon/Explosion.h"
#include "game/player/CameraRig.h"

namespace
{
using lumora::core::vector3df;
using namespace camerarig;

class ExplosionCameraShake : public ::testing::Test, public CameraFixture
{
protected:
	void TearDown() override { Explosion::clearPool(); }
};

TEST_F(ExplosionCameraShake, TheSceneCameraIsOffsetByTheFramesShakeUntilItFades)
{
	Explosion::clearPool();
	FakeCharacter& player = character();
	CameraManager* cameras = manager();
	cameras->setMode(CameraManager::EM_ON_FOOT, &player, -1.0f, Camera::EP_BEHIND);
	cameras->update(16);
	const vector3df still = sceneCamera->getPosition();
	const vector3df stillTarget = sceneCamera->getTarget();
	EXPECT_EQ(cameras->getLastShake(), vector3df(0, 0, 0));

	// The first frame after the explosion shows the shake alone; later frames blend on from where
	// the shaken camera stood.
	Explosion::spawn(0, vector3df(0, 0, 0));
	cameras->update(16);
	const vector3df shake = cameras->getLastShake();
	EXPECT_NE(shake, vector3df(0, 0, 0));
	EXPECT_LE(std::fabs(shake.X), 100.0f);
	expectNear(sceneCamera->getPosition(), still + shake);
	expectNear(sceneCamera->getTarget(), stillTarget + shake);
	for (int frame = 0; frame < 62; ++frame)
		cameras->update(16);
	EXPECT_EQ(cameras->getLastShake(), vector3df(0, 0, 0)) << "a second has passed";
	EXPECT_EQ(Explosion::getShakeAmount(), 0.0f);
}
} // namespace
