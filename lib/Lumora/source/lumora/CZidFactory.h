#ifndef LUMORA_CZIDFACTORY_H
#define LUMORA_CZIDFACTORY_H

#include <boost/smart_ptr/intrusive_ptr.hpp>

namespace brix
{
class Fs;
}

namespace lumora
{
class IOSOperator;

namespace io
{
class IFileSystem;
}
namespace video
{
class IVideoDriver;
}
namespace gui
{
class IGUIEnvironment;
class ICursorControl;
}
namespace scene
{
class ISceneManager;
}

//! Makes the engine objects a game may replace: file system, scene manager, GUI environment.
//! Constructing a factory makes it the instance, so a game's factory built by a static
//! initializer replaces the plain one. Not reference counted.
class CZidFactory
{
public:
	CZidFactory();
	virtual ~CZidFactory();

	//! A new engine file system over the framework's folders.
	virtual boost::intrusive_ptr<io::IFileSystem> createFileSystem(brix::Fs& roots);

	//! A new scene manager (one reference) over the device's driver, file system, cursor and GUI.
	virtual scene::ISceneManager* createSceneManager(video::IVideoDriver* driver, io::IFileSystem* fileSystem,
													 gui::ICursorControl* cursorControl,
													 gui::IGUIEnvironment* guiEnvironment);

	//! A new GUI environment (one reference) over the device's file system, driver and OS operator.
	virtual gui::IGUIEnvironment* createGUIEnvironment(io::IFileSystem* fileSystem, video::IVideoDriver* driver,
													   IOSOperator* osOperator);

	//! The installed factory; a plain one (a function-local static) when none was constructed.
	static CZidFactory* getInstance();

private:
	static CZidFactory* Instance;
};

} // namespace lumora

#endif
