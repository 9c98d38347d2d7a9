/*
 * Draws the far layer's scene by borrowing the main manager's camera. drawLowRes draws the solid
 * nodes with the camera's range moved outwards, then puts the camera back. drawWater hides the
 * other children of the root, registers again and draws the ocean alone. Both empty the lists they
 * draw.
 */
#include "Game/LumoraExtensions/CLowResSceneManager.h"

#include <vector>

#include "Game/Performance/PerformanceProfiles.h"
#include "Game/States/GS3DStuff.h"
#include "Utils/Tweak/TweakGlobals.h"
#include "lumora/scene/ICameraSceneNode.h"
#include "lumora/video/IVideoDriver.h"

using namespace lumora;
using namespace lumora::scene;

namespace
{
// Profile switch 1: the low-resolution ocean stays visible after its own draw.
constexpr int kOceanStaysVisibleSwitch = 1;
} // namespace

void CLowResSceneManager::registerFrom(ICameraSceneNode* camera)
{
	// Only the solid and transparent lists are drawn here; whatever lands elsewhere is dropped
	// before it can pile up or outlive its node.
	CameraList.clear();
	LightList.clear();
	AfterShadowsList.clear();
	clearUndrawnLists();
	CameraPosition = camera->getAbsolutePosition();
	registerSceneNodes(getRootSceneNode());
}

void CLowResSceneManager::drawLowRes(CCustomSceneManager* main)
{
	// Set ahead of the early return, because drawWater registers nodes only while listsRebuilt is
	// true.
	framesSinceRebuild = 0;
	listsRebuilt = true;
	clearChangeFlags();
	if (!displayLowRes || main == nullptr)
		return;
	farValue = computeFarDistance();
	video::IVideoDriver* driver = VideoDriver;
	const bool batching = driver != nullptr && driver->getOption(video::EVDO_BATCHING);
	if (batching)
		driver->setOption(video::EVDO_BATCHING, false);

	if (ICameraSceneNode* camera = main->getActiveCamera())
	{
		// This reference keeps the camera alive while the main manager lets go of it; the drop()
		// at the end balances it.
		camera->grab();
		main->setActiveCamera(nullptr);
		const float savedNear = camera->getNearValue();
		const float savedFar = camera->getFarValue();
		// Far first: a near value at the old far one is refused.
		camera->setFarValue(farValue);
		// The far layer starts exactly where the near layer ends.
		camera->setNearValue(savedFar);
		camera->onRegisterSceneNode();
		camera->render(nullptr);
		setActiveCamera(camera);
		registerFrom(camera);
		drawSolidList(true);
		// Near goes back first: restoring far first would put it at the current near value.
		camera->setNearValue(savedNear);
		camera->setFarValue(savedFar);
		camera->onRegisterSceneNode();
		camera->render(nullptr);
		main->setActiveCamera(camera);
		camera->drop();
	}

	if (batching)
		driver->setOption(video::EVDO_BATCHING, true);
}

void CLowResSceneManager::drawWater(CCustomSceneManager* main)
{
	static std::vector<bool> savedVisibility;
	savedVisibility.clear();
	farValue = computeFarDistance();
	ISceneNode* ocean = GS3DStuff::GetOceanScene();
	ICameraSceneNode* camera = main != nullptr ? main->getActiveCamera() : nullptr;
	if (ocean == nullptr || camera == nullptr)
		return;

	ISceneNode* root = getRootSceneNode();
	for (ISceneNode* child : root->getChildren())
	{
		savedVisibility.push_back(child->isVisible());
		child->setVisible(false);
	}
	// Must follow the loop, which also hides the ocean when it is a child of the root.
	ocean->setVisible(true);

	if (listsRebuilt)
		registerFrom(camera);
	drawSolidList(true);
	drawTransparentList(true);

	std::size_t index = 0;
	for (ISceneNode* child : root->getChildren())
	{
		if (index < savedVisibility.size())
			child->setVisible(savedVisibility[index]);
		++index;
	}
	// Comes after the restore loop, so it overrides the ocean's saved visibility.
	if (!gPerformanceProfile.switches[kOceanStaysVisibleSwitch])
		ocean->setVisible(false);
}
