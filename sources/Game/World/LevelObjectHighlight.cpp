/*
 * Switches the marker model and map icon of a level object on and off. A request is checked
 * against the highlight tables, then compared with the stored index, so repeating it changes
 * nothing. Turning a highlight on takes a node from SceneNodeManager and hangs it below the
 * object's own scene node; turning it off hides that node and offers it back.
 */
#include "Game/World/LevelObject.h"
#include "Game/World/SceneNodeManager.h"
#include "lumora/core/CMatrix4.h"
#include "lumora/os/Printer.h"
#include "lumora/scene/ISceneNode.h"
#include "lumora/scene/ISceneNodeAnimator.h"
#include "lumora/scene/ITimelineController.h"

void LevelObject::setHighlight(int index)
{
	if (index >= 0 && (index >= highlightCount() || index >= kNone8 || highlightModelAt(index) < 0))
	{
		lumora::os::Printer::logf(lumora::ELL_ERROR, "%s: no highlight %d (the tables hold %d)",
								  name != nullptr ? name : "object", index, highlightCount());
		return;
	}
	const std::uint8_t stored = index < 0 ? kNone8 : static_cast<std::uint8_t>(index);
	if (stored == highlightIndex)
		return;
	// A visible marker is put away before another index above 0 takes its place. The nested call
	// writes highlightIndex itself, so the new value has to be stored after it.
	if (highlightNode != nullptr && highlightNode->isVisible() && index != -1 && index != 0)
		setHighlight(-1);
	highlightIndex = stored;

	if (index < 0)
	{
		if (highlightNode == nullptr)
			return;
		highlightNode->setVisible(false);
		if (highlightModel != kNone8)
		{
			if (sceneNode != nullptr && highlightNode->getParent() == sceneNode)
				highlightNode->remove();
			if (SceneNodeManager::getInstance()->releaseNode(highlightModel, highlightNode))
				highlightNode = nullptr;
		}
		return;
	}

	setMapIcon(highlightIconAt(index));
	if (highlightNode != nullptr || sceneNode == nullptr)
		return;
	const int model = highlightModelAt(index);
	lumora::scene::ISceneNode* node = SceneNodeManager::getInstance()->acquireNode(model, nullptr, 0, nullptr);
	if (node == nullptr)
		return;
	highlightNode = node;
	highlightModel = static_cast<std::uint8_t>(model);
	sceneNode->addChild(node);
	node->setVisible(true);
	if (!node->getAnimators().empty())
		if (lumora::scene::ITimelineController* timeline = node->getAnimators().front()->getTimelineCtrl())
			timeline->setLoop(true);
	node->setRelativeTransformation(lumora::core::CMatrix4<float>());
	node->updateAbsolutePosition(false);
}
