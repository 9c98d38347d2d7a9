/*
 * Plugs the game's file system and scene manager into the engine's factory hooks, so code that
 * builds a device through the factory gets these types.
 */
#include "Game/LumoraExtensions/CCustomZidFactory.h"

#include "Game/LumoraExtensions/CCustomFileSystem.h"
#include "Game/LumoraExtensions/CCustomSceneManager.h"

CCustomZidFactory CCustomZidFactory::instance;

CCustomZidFactory::~CCustomZidFactory() = default;

boost::intrusive_ptr<lumora::io::IFileSystem> CCustomZidFactory::createFileSystem(brix::Fs& roots)
{
	return boost::intrusive_ptr<lumora::io::IFileSystem>(new CCustomFileSystem(&roots));
}

lumora::scene::ISceneManager* CCustomZidFactory::createSceneManager(lumora::video::IVideoDriver* driver,
																	lumora::io::IFileSystem* fileSystem,
																	lumora::gui::ICursorControl* cursorControl,
																	lumora::gui::IGUIEnvironment* guiEnvironment)
{
	// The temporary smart pointer takes a reference of its own, so the caller's reference on the
	// file system is left untouched.
	return new CCustomSceneManager(driver, boost::intrusive_ptr<lumora::io::IFileSystem>(fileSystem), cursorControl,
								   nullptr, guiEnvironment);
}
