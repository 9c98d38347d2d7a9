/*
 * Keeps the current factory in a static pointer and builds engine objects through its virtual
 * methods. The latest factory constructed is the current one, and getInstance falls back to a
 * function-local static when the pointer is null.
 */
#include "lumora/CZidFactory.h"

#include "lumora/gui/CGUIEnvironment.h"
#include "lumora/io/CBrixFileSystem.h"
#include "lumora/scene/CSceneManager.h"


namespace lumora
{

CZidFactory* CZidFactory::Instance = nullptr;

CZidFactory::CZidFactory()
{
	Instance = this;
}

CZidFactory::~CZidFactory()
{
	// With factories A and then B constructed, destroying A leaves B installed, while destroying B
	// leaves null rather than bringing A back.
	if (Instance == this)
		Instance = nullptr;
}

boost::intrusive_ptr<io::IFileSystem> CZidFactory::createFileSystem(brix::Fs& roots)
{
	return boost::intrusive_ptr<io::IFileSystem>(new io::CBrixFileSystem(&roots));
}

scene::ISceneManager* CZidFactory::createSceneManager(video::IVideoDriver* driver, io::IFileSystem* fileSystem,
													  gui::ICursorControl* cursorControl,
													  gui::IGUIEnvironment* guiEnvironment)
{
	return new scene::CSceneManager(driver, boost::intrusive_ptr<io::IFileSystem>(fileSystem), cursorControl, nullptr,
									guiEnvironment);
}

gui::IGUIEnvironment* CZidFactory::createGUIEnvironment(io::IFileSystem* fileSystem, video::IVideoDriver* driver,
														IOSOperator* osOperator)
{
	return new gui::CGUIEnvironment(fileSystem, driver, osOperator);
}

CZidFactory* CZidFactory::getInstance()
{
	if (Instance != nullptr)
		return Instance;
	static CZidFactory plain;
	// A factory constructed earlier and since destroyed leaves none; the plain one takes over.
	Instance = &plain;
	return Instance;
}

} // namespace lumora
