#ifndef KESTRANE_TESTS_LUMORA_COLLADA_COLLADATESTDEVICE_H
#define KESTRANE_TESTS_LUMORA_COLLADA_COLLADATESTDEVICE_H

#include <string>
#include <vector>

#include "brix/Fs.h"
#include "fixtures/ContainerWriter.h"
#include "fixtures/StubDevice.h"
#include "fixtures/TempDir.h"
#include "lumora/collada/CResFactory.h"
#include "lumora/collada/CResFileManager.h"
#include "lumora/collada/SColladaResources.h"
#include "lumora/io/CBrixFileSystem.h"
#include "lumora/os/Printer.h"
#include "lumora/video/CNullDriver.h"
#include "lumora/video/EVertexAttribute.h"
#include "lumora/video/ITexture.h"
#include "resFile.h"

//! A device without a platform over the null driver whose file system reads a temporary data
//! folder; the device makes the resource-file manager.
class ColladaDevice : public StubDevice
{
public:
	explicit ColladaDevice(const TempDir& dir)
	{
		Roots.SetDataDir(dir.path().c_str());
		FileSystem = new lumora::io::CBrixFileSystem(&Roots);
		VideoDriver = new lumora::video::CNullDriver(this);
	}
	lumora::collada::CResFileManager& manager() { return *getResFileManager(); }
	//! The device's scene manager, whose one reference the device takes over.
	void setSceneManager(lumora::scene::ISceneManager* manager) { SceneManager = manager; }
	brix::Fs Roots;
};

//! A texture hook that makes no texture and records each call: the image's file name, the
//! directory, the log level and the auto-unload flag it saw.
class CountingResFactory : public lumora::collada::CResFactory
{
public:
	boost::intrusive_ptr<lumora::video::ITexture> getTexture(lumora::collada::CResFile*, const lumora::core::stringc& directory,
															 lumora::io::IReadFile*, lumora::video::CTextureManager*,
															 lumora::collada::SImage* image) override
	{
		const char* name = lumora::res::File::string(image->FileName);
		Names.push_back(name != nullptr ? name : "");
		Directories.push_back(directory.c_str());
		Levels.push_back(lumora::os::Printer::getLogLevel());
		AutoUnload.push_back(lumora::collada::CResFileManager::Inst->getAutoUnload());
		return nullptr;
	}
	std::vector<std::string> Names;
	std::vector<std::string> Directories;
	std::vector<lumora::ELOG_LEVEL> Levels;
	std::vector<bool> AutoUnload;
};

//! A unit quad of two triangles in z = 0 as two parts of one position source, boxed.
inline ColladaWriter::SMesh twoPartQuad()
{
	ColladaWriter::SMesh mesh;
	mesh.Sources.push_back({lumora::video::EVAVT_FLOAT, 3, ColladaWriter::floats({0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 1, 0}), 12});
	ColladaWriter::SPart part;
	part.Indices = {0, 1, 2, 2, 1, 3};
	part.LastVertex = 3;
	mesh.Parts = {part, part};
	mesh.Box[3] = mesh.Box[4] = 1;
	return mesh;
}

//! A whole container from a collada writer's description.
template <class Describe>
std::string writeContainer(Describe describe)
{
	ContainerWriter container;
	ColladaWriter collada(container);
	describe(container, collada);
	collada.finish();
	return container.build();
}

#endif
