#ifndef KESTRANE_FUZZ_SCENEFILEFUZZ_H
#define KESTRANE_FUZZ_SCENEFILEFUZZ_H

#include <cstdint>
#include <string>

#include "lumora/io/CMemoryWriteFile.h"
#include "lumora/io/IReadFile.h"
#include "lumora/scene/CMeshCache.h"
#include "lumora/scene/CSceneManager.h"
#include "lumora/scene/GeometryCreator.h"
#include "lumora/scene/ISceneUserDataSerializer.h"
#include "lumora/scene/SAnimatedMesh.h"
#include "lumora/video/CNullDriver.h"

// Shared by the scene-file fuzz target and the program that writes its seeds.

//! A null driver and a mesh cache holding a cube named "cube.bdae", for scene managers without a
//! file system (so a file's mesh names never reach the disk) and with the default node and
//! animator factories.
struct SSceneFileRig
{
	lumora::video::CNullDriver Driver{static_cast<lumora::IDevice*>(nullptr)};
	lumora::scene::CMeshCache* Meshes = new lumora::scene::CMeshCache(&Driver);

	SSceneFileRig()
	{
		boost::intrusive_ptr<lumora::scene::SAnimatedMesh> cube(new lumora::scene::SAnimatedMesh(0));
		cube->addMesh(lumora::scene::createCubeMesh(1u, &Driver, 2.0f));
		Meshes->addMesh("cube.bdae", cube);
	}
	~SSceneFileRig() { Meshes->drop(); }

	//! A new manager (one reference for the caller).
	lumora::scene::CSceneManager* newManager()
	{
		return new lumora::scene::CSceneManager(&Driver, nullptr, nullptr, Meshes, nullptr);
	}

	//! The manager's scene file.
	static std::string save(lumora::scene::CSceneManager* manager, lumora::scene::ISceneUserDataSerializer* userData = nullptr)
	{
		lumora::io::CMemoryWriteFile* out = new lumora::io::CMemoryWriteFile(1024);
		manager->saveScene(out, userData);
		std::string bytes(reinterpret_cast<const char*>(out->getBuffer()), out->getBufferSize());
		out->drop();
		return bytes;
	}

	//! Loads the bytes into the manager; the loader's answer.
	static bool load(lumora::scene::CSceneManager* manager, std::string bytes)
	{
		lumora::io::IReadFile* in = lumora::io::createMemoryReadFile(bytes.data(), int(bytes.size()), "fuzz.xml", false);
		const bool loaded = manager->loadScene(in);
		in->drop();
		return loaded;
	}
};

#endif
