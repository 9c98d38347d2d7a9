/*
 * Sets up a level object from its level record and finds the device it works with. The name, flags
 * and map icon come first, then the metatype's table entries, then the model, which is either
 * built as a scene node at once or only registered for pooling. Position, visibility and the link
 * to the scene root follow once the node is known. The record's name, node and model strings are
 * emptied on the way, so a record can set up one object only.
 */
#include "Core/Application.h"
#include "Game/Characters/Character.h"
#include "Game/World/GameObjectManager.h"
#include "Game/World/LevelObject.h"
#include "Game/World/ObjectRecords.h"
#include "Game/World/SceneNodeManager.h"
#include "Utils/CGameFactory.h"
#include "lumora/IDevice.h"
#include "lumora/collada/CColladaDatabase.h"
#include "lumora/collada/CRootSceneNode.h"
#include "lumora/scene/CSceneManager.h"
#include "lumora/scene/ISceneNode.h"

lumora::IDevice* LevelObject::explicitDevice = nullptr;

lumora::IDevice* LevelObject::device()
{
	// An explicitly set device wins over the application's; null comes back when there is neither.
	if (explicitDevice != nullptr)
		return explicitDevice;
	const Application* app = Application::GetInstance();
	return app != nullptr ? app->GetDevice() : nullptr;
}

void LevelObject::initFromRecord(SLevelObjectRecord& record, bool named)
{
	if (named)
		setName(record.name.c_str());
	record.name.clear();

	const std::int32_t kind = record.listKind;
	// Kind 3 and negative kinds become kListKindNone, the others keep their two low bits: 5 gives
	// 1.
	const std::uint16_t listBits = kind == 3 || kind < 0 ? kListKindNone : static_cast<std::uint16_t>(kind & 0x3);
	placement = static_cast<std::uint16_t>((placement & ~kListKindMask) | listBits);
	setMapIcon(record.mapIcon);
	flags = static_cast<std::uint16_t>(record.flags & 0xFFFF);

	const int type = getMetatype();

	lumora::collada::CColladaFactory* factory = CGameFactory::getFactoryForFile(record.model.c_str());
	CGameFactory* gameFactory = factory != nullptr && factory == CGameFactory::getInstance() ? CGameFactory::getInstance()
																							 : nullptr;
	if (gameFactory != nullptr)
		gameFactory->mainModel = CGameFactory::isMainModelFile(record.model.c_str());
	if (factory == nullptr)
		factory = &lumora::collada::CColladaDatabase::DefaultFactory;

	// The entry is written only while the metatype has no category, so later records do not
	// replace it.
	if (categoryOf(type) == kNone8)
	{
		setCategoryOf(type, static_cast<std::uint8_t>(record.type));
		// Clamped to what a byte can hold: -4 becomes 0 and 300 becomes 255.
		const int preload = record.preloadCount < 0 ? 0 : record.preloadCount > 255 ? 255 : record.preloadCount;
		setPreloadOf(type, Character::mapModelVariant(type) == type ? static_cast<std::uint8_t>(preload) : 0);
	}

	lumora::IDevice* d = device();
	lumora::video::IVideoDriver* driver = d != nullptr ? d->getVideoDriver() : nullptr;
	lumora::scene::ISceneNode* built = nullptr;
	if (!record.model.empty())
	{
		if (!record.node.empty())
			built = lumora::collada::CColladaDatabase::constructNode(driver, record.model.c_str(), record.node.c_str(),
																	 factory);
		else if ((flags & kFlagPooledModel) != 0)
		{
			const int index =
				SceneNodeManager::getInstance()->registerResource(record.model.c_str(), preloadOf(type), factory);
			// kNone8 marks an empty entry, so a usable index has to stay below it.
			if (index >= 0 && index < kNone8)
				setModelOf(type, static_cast<std::uint8_t>(index));
		}
		else
		{
			built = Character::getCachedModel(record.model.c_str());
			if (built == nullptr)
				built = lumora::collada::CColladaDatabase::constructScene(driver, record.model.c_str(), factory);
		}
	}
	record.node.clear();

	if (built != nullptr)
	{
		if (sceneNode != nullptr)
			sceneNode->drop();
		sceneNode = built;
	}
	setPosition(lumora::core::vector3df(record.x, record.y, record.z));
	setRotationEuler(lumora::core::vector3df(record.rx, record.ry, record.rz));

	if (built != nullptr)
	{
		built->setScale(lumora::core::vector3df(1.0f, 1.0f, 1.0f));
		built->setVisible((flags & (kFlagEnabled | kFlagShown)) == (kFlagEnabled | kFlagShown));
		built->updateAbsolutePosition(false);
		auto* scenes = d != nullptr ? dynamic_cast<lumora::scene::CSceneManager*>(d->getSceneManager()) : nullptr;
		if (scenes != nullptr && scenes->getRootSceneNode() != nullptr)
			scenes->getRootSceneNode()->addChild(built);
	}

	if (GameObjectManager* manager = GameObjectManager::getInstance())
		ownerList = &manager->getList(getListKind());
	category = categoryOf(type);
	setCountedCategory(categoryOf(type));
	record.model.clear();
	// The flag sits on the shared factory and would otherwise still apply to the next file it
	// builds.
	if (gameFactory != nullptr)
		gameFactory->mainModel = false;
}
