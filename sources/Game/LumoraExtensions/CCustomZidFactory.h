#ifndef GAME_LUMORAEXTENSIONS_CCUSTOMZIDFACTORY_H
#define GAME_LUMORAEXTENSIONS_CCUSTOMZIDFACTORY_H

#include "lumora/CZidFactory.h"

//! The engine factory of the game: every device the game makes runs a CCustomFileSystem and a
//! CCustomSceneManager. Its one instance is constructed before main and, through the base
//! constructor, is the engine's factory from then on; the GUI environment is the engine's.
class CCustomZidFactory : public lumora::CZidFactory
{
public:
	~CCustomZidFactory() override;

	//! A new CCustomFileSystem over the framework's folders.
	boost::intrusive_ptr<lumora::io::IFileSystem> createFileSystem(brix::Fs& roots) override;
	//! A new CCustomSceneManager (one reference) with no mesh cache.
	lumora::scene::ISceneManager* createSceneManager(lumora::video::IVideoDriver* driver,
													 lumora::io::IFileSystem* fileSystem,
													 lumora::gui::ICursorControl* cursorControl,
													 lumora::gui::IGUIEnvironment* guiEnvironment) override;

	//! The one instance, alive for the whole program.
	static CCustomZidFactory instance;
};

#endif
