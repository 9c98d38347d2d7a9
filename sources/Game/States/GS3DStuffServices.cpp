// The in-game state's node searches, blackout, streaming and screen orientation.
#include <cstring>
#include <strings.h>

#include "Core/AppGlobals.h"
#include "Core/Application.h"
#include "Game/LumoraExtensions/CCustomBatchGridSceneNode.h"
#include "Game/LumoraExtensions/CStreamTexture.h"
#include "Game/LumoraExtensions/CStreamTextureManager.h"
#include "Game/Performance/PerformanceProfiles.h"
#include "Game/Scripts/ScriptManager.h"
#include "Game/States/GS3DStuff.h"
#include "lumora/IDevice.h"
#include "lumora/os/Printer.h"
#include "lumora/scene/CSceneManager.h"
#include "lumora/scene/ESceneNodeTypes.h"
#include "lumora/scene/ICameraSceneNode.h"
#include "lumora/scene/ISceneNode.h"
#include "lumora/scene/SViewVolume.h"
#include "lumora/video/EOrientation.h"
#include "lumora/video/IVideoDriver.h"

namespace gs3dstuffdebuglines
{
// Declared here for ResetServices, which calls it.
void clear();
}

namespace gs3dstuffservices
{
constexpr int kFadeLength = 500;
// Counts updates in a row, not milliseconds: one busy update starts the count again.
constexpr int kIdleChecksToClear = 5;
constexpr int kSkipButtonAfterMs = 3000;
// Streaming that never settles must not leave the player in the dark for good.
constexpr int kLongestBlackMs = 10000;
constexpr std::int32_t kBlackoutStreamBudget = 5000;

// Runs 0, 3, 2, 1 and back to 0; timeLeft matters only while fading, blackTime and idleChecks only
// in state 2.
struct SBlackout
{
	int state = 0; // 0 idle, 3 fading out, 2 black, 1 fading in
	int timeLeft = 0;
	int fadeLength = kFadeLength;
	int idleChecks = 0;
	int blackTime = 0;
};

// The radii mean nothing until StreamAround has set radiiFixed.
struct SServices
{
	SBlackout blackout;
	bool radiiFixed = false;
	float radius = 0.0f;
	float innerRadius = 0.0f;
};

// One instance for the whole program, built on first use, so a blackout outlives the caller that
// started it until ResetServices.
SServices& services()
{
	static SServices state;
	return state;
}

// Null when the application, the device or a manager of this type is missing, so callers must test
// the result.
lumora::scene::CSceneManager* sceneManager()
{
	const Application* app = Application::GetInstance();
	lumora::IDevice* device = app != nullptr ? app->GetDevice() : nullptr;
	return device != nullptr ? dynamic_cast<lumora::scene::CSceneManager*>(device->getSceneManager()) : nullptr;
}

//! The level's world node: the loader puts it straight under the scene root.
CCustomBatchGridSceneNode* worldNode()
{
	lumora::scene::CSceneManager* scenes = sceneManager();
	lumora::scene::ISceneNode* root = scenes != nullptr ? scenes->getRootSceneNode() : nullptr;
	if (root == nullptr)
		return nullptr;
	for (lumora::scene::ISceneNode* child : root->getChildren())
		if (auto* node = dynamic_cast<CCustomBatchGridSceneNode*>(child))
			return node;
	return nullptr;
}

bool isShadowMesh(const lumora::scene::ISceneNode& node)
{
	return strcasecmp(node.getUID(), "shadow-mesh") == 0;
}

// Searches the whole subtree, the node itself included.
bool holdsShadowMesh(const lumora::scene::ISceneNode& node)
{
	if (isShadowMesh(node))
		return true;
	for (const lumora::scene::ISceneNode* child : node.getChildren())
		if (holdsShadowMesh(*child))
			return true;
	return false;
}

// A static or skinned mesh counts unless its name contains one of the words or a shadow mesh sits
// in its subtree. The words are case-sensitive: "JumpPad" is rejected, "JUMP" is not.
bool isDrawnMesh(const lumora::scene::ISceneNode& node)
{
	const std::uint32_t type = node.getType();
	if (type != lumora::scene::ESNT_COLLADA_MESH && type != lumora::scene::ESNT_COLLADA_SKINNED_MESH)
		return false;
	const char* name = node.getName();
	for (const char* word : {"Plane", "Jump", "plane", "jump"})
		if (std::strstr(name, word) != nullptr)
			return false;
	return !holdsShadowMesh(node);
}

// Reached from state 2 by two ways: enough idle updates, or the time limit.
void startFadeIn(SBlackout& blackout)
{
	blackout.state = 1;
	blackout.timeLeft = kFadeLength;
	blackout.fadeLength = kFadeLength;
	// A cut-scene that began under the black keeps its own skip button until it is skipped.
	ScriptManager* scripts = ScriptManager::getInstance();
	const int mode = scripts->getCinematicMode();
	if ((mode != 1 && mode != 2) || scripts->isSkipping())
		scripts->hideSkipButton();
}
} // namespace gs3dstuffservices

// Depth first, parent before children, and it matches part of the UID, not the name. An empty
// pattern therefore returns the start node.
lumora::scene::ISceneNode* GS3DStuff::FindNodeByName(lumora::scene::ISceneNode* node, const char* pattern)
{
	if (node == nullptr || pattern == nullptr)
		return nullptr;
	if (std::strstr(node->getUID(), pattern) != nullptr)
		return node;
	for (lumora::scene::ISceneNode* child : node->getChildren())
		if (lumora::scene::ISceneNode* found = FindNodeByName(child, pattern))
			return found;
	return nullptr;
}

lumora::scene::ISceneNode* GS3DStuff::FindMeshNode(lumora::scene::ISceneNode* node)
{
	if (node == nullptr)
		return nullptr;
	// Refreshed on the way down, parent before child, so the node returned has a position built on
	// updated ancestors. Nodes later in the walk are not touched.
	node->updateAbsolutePosition(false);
	if (gs3dstuffservices::isDrawnMesh(*node))
		return node;
	for (lumora::scene::ISceneNode* child : node->getChildren())
	{
		// Skips the whole shadow branch; a mesh rejected for holding one is still searched through
		// its other children.
		if (gs3dstuffservices::isShadowMesh(*child))
			continue;
		if (lumora::scene::ISceneNode* found = FindMeshNode(child))
			return found;
	}
	return nullptr;
}

void GS3DStuff::StartBlackout()
{
	gs3dstuffservices::SBlackout& blackout = gs3dstuffservices::services().blackout;
	blackout.state = 3;
	// With no time left GetBlackoutAlpha gives 255 at once, and the first update with a positive
	// dt moves on to state 2.
	blackout.timeLeft = 0;
	blackout.fadeLength = gs3dstuffservices::kFadeLength;
}

void GS3DStuff::UpdateBlackout(int dtMs)
{
	using namespace gs3dstuffservices;
	SBlackout& blackout = services().blackout;
	if (blackout.state == 0)
		return;
	blackout.timeLeft -= dtMs;
	switch (blackout.state)
	{
	case 3:
		if (blackout.timeLeft < 0)
		{
			blackout.state = 2;
			blackout.idleChecks = 0;
			blackout.blackTime = 0;
		}
		break;
	case 2:
		// Counted before the idle test, so the fifth idle update in a row starts the fade. Idle
		// updates neither request streaming nor add to blackTime.
		++blackout.idleChecks;
		if (IsStreamingIdle())
		{
			if (blackout.idleChecks >= kIdleChecksToClear)
				startFadeIn(blackout);
			break;
		}
		blackout.idleChecks = 0;
		if (lumora::scene::CSceneManager* scenes = sceneManager())
			if (const lumora::scene::ICameraSceneNode* camera = scenes->getActiveCamera())
				StreamAround(camera->getViewFrustum(), camera->getPosition());
		blackout.blackTime += dtMs;
		if (blackout.blackTime >= kSkipButtonAfterMs)
			ScriptManager::getInstance()->showSkipButton();
		CStreamTextureManager::getInstance()->update(kBlackoutStreamBudget);
		// Only busy updates add up: at 9990 ms a busy frame of 33 ms gives 10023 and ends the
		// black.
		if (blackout.blackTime >= kLongestBlackMs)
		{
			lumora::os::Printer::logf(lumora::ELL_WARNING,
									  "Blackout: streaming still busy after %d ms black; fading in anyway",
									  blackout.blackTime);
			startFadeIn(blackout);
		}
		break;
	case 1:
		// Strictly below zero, so a fade at exactly 0 ms stays in state 1 for another update,
		// already with alpha 0.
		if (blackout.timeLeft < 0)
		{
			blackout.state = 0;
			blackout.blackTime = 0;
		}
		break;
	default:
		break;
	}
}

int GS3DStuff::GetBlackoutAlpha()
{
	const gs3dstuffservices::SBlackout& blackout = gs3dstuffservices::services().blackout;
	// Keeps the divisions below from dividing by zero.
	if (blackout.fadeLength <= 0)
		return blackout.state == 0 ? 0 : 255;
	switch (blackout.state)
	{
	case 2: return 255;
	case 3: return 255 - blackout.timeLeft * 255 / blackout.fadeLength;
	// Falls with the time left: of 500 ms, 500 gives 255, 250 gives 127 and 0 gives 0.
	case 1: return blackout.timeLeft * 255 / blackout.fadeLength;
	default: return 0;
	}
}

int GS3DStuff::GetBlackoutState()
{
	return gs3dstuffservices::services().blackout.state;
}

// Idle needs all three: no request in a load state other than 1, a batch mesh loader that reports
// idle, and an empty create queue. Null requests are passed over, and a level mesh of another type
// is left out of the test.
bool GS3DStuff::IsStreamingIdle()
{
	for (const CStreamTexture* page : CStreamTextureManager::getInstance()->getRequests())
		if (page != nullptr && page->getLoadState() != 1)
			return false;
	if (auto* mesh = dynamic_cast<lumora::scene::CStreamedBatchMesh*>(GetLevelBatchMesh()))
		if (!mesh->tryLoaderIdle())
			return false;
	return CCustomBatchGridSceneNode::createQueueSize() == 0;
}

void GS3DStuff::StreamAround(const lumora::scene::SViewVolume& frustum, const lumora::core::vector3df& position)
{
	gs3dstuffservices::SServices& state = gs3dstuffservices::services();
	CCustomBatchGridSceneNode* node = gs3dstuffservices::worldNode();
	if (node == nullptr)
		return;
	// Read from the profile once, on the first call that finds a world node; later profile changes
	// count only after ResetServices. A profile value of 200 gives radii of 200 and 100.
	if (!state.radiiFixed)
	{
		state.radius = static_cast<float>(gPerformanceProfile.perfFarHighRes);
		state.innerRadius = state.radius * 0.5f;
		state.radiiFixed = true;
	}
	node->update(frustum, position, state.radius, state.innerRadius);
}

void GS3DStuff::SetOrientation(int orientation)
{
	// Stored even when there is no driver to turn; any value but 3 selects EO_90.
	gScreenOrientation = orientation;
	Application* app = Application::GetInstance();
	if (app != nullptr && app->GetVideoDriver() != nullptr)
		app->GetVideoDriver()->setOrientation(orientation == 3 ? lumora::video::EO_270 : lumora::video::EO_90);
}

void GS3DStuff::ResetServices()
{
	// Ends a running blackout at once, with alpha 0, and lets the radii be read again.
	gs3dstuffservices::services() = gs3dstuffservices::SServices();
	gs3dstuffdebuglines::clear();
}
