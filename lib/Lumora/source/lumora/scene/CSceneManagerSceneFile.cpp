// The scene manager's scene-file operations: opening the files and the XML reader or writer on
// them; the format itself is CSceneFileWriter's and CSceneFileReader's.
#include "lumora/io/CXMLWriter.h"
#include "lumora/io/IFileSystem.h"
#include "lumora/io/IReadFile.h"
#include "lumora/io/IWriteFile.h"
#include "lumora/io/IXMLWriter.h"
#include "lumora/io/IZidXMLReader.h"
#include "lumora/os/Printer.h"
#include "lumora/scene/CCheckedWriteFile.h"
#include "lumora/scene/CSceneFileReader.h"
#include "lumora/scene/CSceneFileWriter.h"
#include "lumora/scene/CSceneManager.h"

namespace lumora
{
namespace scene
{

bool CSceneManager::saveScene(const char* fileName, ISceneUserDataSerializer* userData)
{
	io::IWriteFile* file = FileSystem != nullptr ? FileSystem->createAndWriteFile(fileName, false) : nullptr;
	if (file == nullptr)
	{
		os::Printer::log("Unable to create scene file", fileName, ELL_ERROR);
		return false;
	}
	const bool saved = saveScene(file, userData);
	file->drop();
	return saved;
}

bool CSceneManager::saveScene(io::IWriteFile* file, ISceneUserDataSerializer* userData)
{
	if (file == nullptr)
		return false;
	// The XML writer does not look at what the file answers; the checked file does, so a full
	// disk is not reported as a saved scene.
	CCheckedWriteFile* checked = new CCheckedWriteFile(file);
	// Without a file system the engine's own writer serves, so any manager can write a file it is given.
	io::IXMLWriter* writer = FileSystem != nullptr ? FileSystem->createXMLWriter(checked) : new io::CXMLWriter(checked);
	if (writer == nullptr)
	{
		checked->drop();
		return false;
	}
	CSceneFileWriter(this, writer, userData).write();
	writer->drop();
	checked->flush();
	const bool written = checked->allWritten();
	checked->drop();
	if (!written)
		os::Printer::log("Scene file could not be written completely", file->getFileName(), ELL_ERROR);
	return written;
}

bool CSceneManager::loadScene(const char* fileName, ISceneUserDataSerializer* userData)
{
	io::IReadFile* file = FileSystem != nullptr ? FileSystem->createAndOpenFile(fileName) : nullptr;
	if (file == nullptr)
	{
		os::Printer::log("Unable to open scene file", fileName, ELL_ERROR);
		return false;
	}
	const bool loaded = loadScene(file, userData);
	file->drop();
	return loaded;
}

bool CSceneManager::loadScene(io::IReadFile* file, ISceneUserDataSerializer* userData)
{
	if (file == nullptr)
	{
		os::Printer::log("Unable to open scene file", ELL_ERROR);
		return false;
	}
	io::IZidXMLReader<wchar_t, IReferenceCounted>* reader =
		FileSystem != nullptr ? FileSystem->createXMLReader(file) : io::createIXMLReader(file);
	if (reader == nullptr)
	{
		os::Printer::log("Scene is not a valid XML file", file->getFileName(), ELL_ERROR);
		return false;
	}
	// Text without a scene element is some other file, whatever nodes it might hold.
	const bool isScene = CSceneFileReader(this, reader, userData).read();
	reader->drop();
	if (!isScene)
		os::Printer::log("Scene is not a valid XML file", file->getFileName(), ELL_ERROR);
	return isScene;
}

} // namespace scene
} // namespace lumora
