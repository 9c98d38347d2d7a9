/*
 * Writes the scene tree as XML in one depth-first walk. writeNode() opens an element, writes the
 * node's own data, calls itself for the children and closes the element. One attribute bag is made
 * per node and used first for the node, then again for each of its animators, while user data
 * comes in a bag of its own. The type names written come from the manager's factories, which is
 * how a reader can find the factory to recreate each object.
 */
#include "lumora/scene/CSceneFileWriter.h"

#include "lumora/core/TextConversions.h"
#include "lumora/io/CXMLAttributesWriter.h"
#include "lumora/io/IAttributes.h"
#include "lumora/io/IXMLWriter.h"
#include "lumora/scene/CSceneManager.h"
#include "lumora/scene/ISceneNode.h"
#include "lumora/scene/ISceneNodeAnimator.h"
#include "lumora/scene/ISceneNodeAnimatorFactory.h"
#include "lumora/scene/ISceneNodeFactory.h"
#include "lumora/scene/ISceneUserDataSerializer.h"
#include "lumora/scene/SceneFileFormat.h"

namespace lumora
{
namespace scene
{

CSceneFileWriter::CSceneFileWriter(CSceneManager* manager, io::IXMLWriter* writer, ISceneUserDataSerializer* userData)
	: Manager(manager), Writer(writer), UserData(userData)
{
}

void CSceneFileWriter::write()
{
	Writer->writeXMLHeader();
	writeNode(Manager->getRootSceneNode());
}

void CSceneFileWriter::writeNode(ISceneNode* node)
{
	// Returning before anything is written leaves out the children too, as they are reached only
	// from here.
	if (node == nullptr || node->isDebugObject())
		return;

	const bool isRoot = node == Manager->getRootSceneNode();
	// The root gets no type, because reading a scene reuses the manager's existing root instead of
	// creating one.
	const wchar_t* element = isRoot ? scenefile::kScene : scenefile::kNode;
	if (isRoot)
		Writer->writeElement(element, false);
	else
	{
		const char* type = nodeTypeName(node);
		// Held in a local so that the text outlives the writeElement() call that is given its
		// pointer.
		const core::stringw wideType = type != nullptr ? core::widenString(type) : core::stringw();
		Writer->writeElement(element, false, scenefile::kType, type != nullptr ? wideType.c_str() : nullptr);
	}
	Writer->writeLineBreak();
	Writer->writeLineBreak();

	io::IAttributes* bag = scenefile::createBag(Manager);
	node->serializeAttributes(bag, nullptr);
	writeBlock(bag);

	if (node->getMaterialCount() != 0 && Manager->getVideoDriver() != nullptr)
	{
		Writer->writeElement(scenefile::kMaterials, false);
		Writer->writeLineBreak();
		Writer->writeClosingTag(scenefile::kMaterials);
		Writer->writeLineBreak();
	}

	// The bag is lent on for the animators, which overwrite its content, so it can be dropped only
	// after this call.
	writeAnimators(node, bag);
	bag->drop();
	writeUserData(node);

	// Children come last, so that on reading a parent has its attributes before any child is
	// created under it.
	for (ISceneNode* child : node->getChildren())
		writeNode(child);

	Writer->writeClosingTag(element);
	Writer->writeLineBreak();
}

void CSceneFileWriter::writeBlock(io::IAttributes* bag)
{
	if (bag->getAttributeCount() == 0 && bag->getGroupsCount() == 0)
		return;
	io::CXMLAttributesWriter(Writer, false, scenefile::kAttributes).write(bag);
}

void CSceneFileWriter::writeAnimators(ISceneNode* node, io::IAttributes* bag)
{
	if (node->getAnimators().empty())
		return;
	Writer->writeElement(scenefile::kAnimators, false);
	Writer->writeLineBreak();
	for (ISceneNodeAnimator* animator : node->getAnimators())
	{
		// Cleared for each animator, as the bag still holds the node's attributes or those of the
		// previous animator. The type goes in before the animator adds its own values, so a block
		// is written even for an animator that adds none.
		bag->clear();
		bag->addString(scenefile::kAnimatorType, animatorTypeName(animator->getType()));
		animator->serializeAttributes(bag, nullptr);
		io::CXMLAttributesWriter(Writer, false, scenefile::kAttributes).write(bag);
	}
	Writer->writeClosingTag(scenefile::kAnimators);
	Writer->writeLineBreak();
}

void CSceneFileWriter::writeUserData(ISceneNode* node)
{
	if (UserData == nullptr)
		return;
	io::IAttributes* bag = UserData->getUserDataToSave(node);
	if (bag == nullptr)
		return;
	Writer->writeLineBreak();
	Writer->writeElement(scenefile::kUserData, false);
	Writer->writeLineBreak();
	io::CXMLAttributesWriter(Writer, false, scenefile::kAttributes).write(bag);
	Writer->writeClosingTag(scenefile::kUserData);
	Writer->writeLineBreak();
	Writer->writeLineBreak();
	// The bag from getUserDataToSave() arrives with a reference that is released here; the
	// serializer must not count on keeping it.
	bag->drop();
}

const char* CSceneFileWriter::nodeTypeName(const ISceneNode* node) const
{
	const auto type = static_cast<E_SCENE_NODE_TYPE>(node->getType());
	// Same order as CSceneManager::addSceneNode(), so a factory added later takes precedence both
	// in naming a type and in creating it.
	for (std::uint32_t i = Manager->getRegisteredSceneNodeFactoryCount(); i-- > 0;)
		if (const char* name = Manager->getSceneNodeFactory(i)->getCreateableSceneNodeTypeName(type))
			return name;
	return nullptr;
}

const char* CSceneFileWriter::animatorTypeName(int type) const
{
	const auto kind = static_cast<E_SCENE_NODE_ANIMATOR_TYPE>(type);
	// Same order as the reader uses when it looks for a factory to create the animator.
	for (std::uint32_t i = 0; i < Manager->getRegisteredSceneNodeAnimatorFactoryCount(); ++i)
		if (const char* name = Manager->getSceneNodeAnimatorFactory(i)->getCreateableSceneNodeAnimatorTypeName(kind))
			return name;
	return "";
}

} // namespace scene
} // namespace lumora
