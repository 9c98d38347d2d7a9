/*
 * Creates programs by name and keeps two stores: the base class's registry of shaders and a
 * multimap of compiled stages. Both createShader forms look the name up first, then meet in
 * createShaderImpl, which puts the shared defines before each stage, fetches the stages through
 * createShaderCode, links and registers. A stage lives as long as a program or the cache holds it,
 * so the cache has to be swept after the programs are.
 */
#include "lumora/video/CGLSLShaderManager.h"

#include <algorithm>

#include "lumora/IDevice.h"
#include "lumora/core/ProcessBuffer.h"
#include "lumora/io/IFileSystem.h"
#include "lumora/io/IReadFile.h"
#include "lumora/os/Printer.h"
#include "lumora/video/CGLSLShader.h"
#include "lumora/video/IVideoDriver.h"

namespace lumora
{
namespace video
{

namespace
{
//! Reads a whole file into a NUL-terminated process buffer; false (logged) when it cannot.
bool readWhole(io::IReadFile* file, core::SScopedProcessArray<char>& text)
{
	if (file == nullptr)
		return false;
	const int size = file->getSize();
	// The negative size is tested before the cast, which would turn it into a huge allocation. The
	// extra byte is for the NUL.
	if (size < 0 || text.allocate(static_cast<std::size_t>(size) + 1) == nullptr)
	{
		os::Printer::log("Could not read GLSL shader file", file->getFileName(), ELL_ERROR);
		return false;
	}
	const int read = size > 0 ? file->read(text.get(), static_cast<unsigned int>(size)) : 0;
	// A short read ends the text where the data ends, and a failed one reported as a negative
	// count gives an empty text.
	text[static_cast<std::size_t>(std::clamp(read, 0, size))] = '\0';
	return true;
}

//! Restores the process-buffer heap's excess setting when the scope ends.
struct SExcessEnabled
{
	SExcessEnabled() : Previous(core::isProcessBufferHeapExcessEnabled()) { core::setProcessBufferHeapExcessEnabled(true); }
	~SExcessEnabled() { core::setProcessBufferHeapExcessEnabled(Previous); }
	bool Previous;
};
} // namespace

CGLSLShaderManager::CGLSLShaderManager(const CProgrammableGLProcSet* gl) : GL(gl) {}

CGLSLShaderManager::~CGLSLShaderManager()
{
	// Shaders may be held elsewhere and outlive the manager, so they are detached from the driver
	// before the registry lets go of them.
	for (auto it = Shaders.begin(); it != Shaders.end(); ++it)
		if (const boost::intrusive_ptr<IShader>& shader = Shaders.getValue(it->second.ID))
			shader->detachDriver();
	Shaders.removeAll(true);
	Codes.clear();
}

boost::intrusive_ptr<IShader> CGLSLShaderManager::createShader(const char* name, const char* vertexSource,
																const char* vertexDefines, const char* fragmentSource,
																const char* fragmentDefines)
{
	// A null name is looked up as the empty name.
	const std::uint16_t id = Shaders.getId(name != nullptr ? name : "");
	if (id != ShaderCollection::InvalidId)
		return Shaders.getValue(id);
	return createShaderImpl(name, vertexSource, vertexDefines, fragmentSource, fragmentDefines);
}

boost::intrusive_ptr<IShader> CGLSLShaderManager::createShader(const char* name, io::IReadFile* vertexFile,
																const char* vertexDefines, io::IReadFile* fragmentFile,
																const char* fragmentDefines)
{
	const std::uint16_t id = Shaders.getId(name != nullptr ? name : "");
	if (id != ShaderCollection::InvalidId)
		return Shaders.getValue(id);
	// Declared before the two buffers and so destroyed after them: they are both allocated and
	// freed with the excess enabled.
	SExcessEnabled excess;
	core::SScopedProcessArray<char> vertexText;
	core::SScopedProcessArray<char> fragmentText;
	if (!readWhole(vertexFile, vertexText) || !readWhole(fragmentFile, fragmentText))
		return nullptr;
	return createShaderImpl(name, vertexText.get(), vertexDefines, fragmentText.get(), fragmentDefines);
}

boost::intrusive_ptr<IShader> CGLSLShaderManager::createShaderImpl(const char* name, const char* vertexSource,
																	const char* vertexDefines, const char* fragmentSource,
																	const char* fragmentDefines)
{
	// Asked on each creation until the file has been found; shaders built before that do without
	// its text.
	if (!ConfigLoaded)
		initAdditionalConfig();
	// The final order is driver options, configuration, the stage's own defines, then the prologue
	// that CGLSLShaderCode appends. Changing it changes the stage hashes as well.
	std::string prefix;
	if (Driver != nullptr && Driver->getOption(EVDO_USE_HIGHP))
		prefix += "#define LUMORA_USE_HIGHP\n";
	if (Driver != nullptr && Driver->getOption(EVDO_USE_BIAS))
		prefix += "#define LUMORA_USE_BIAS\n";
	if (Driver != nullptr && Driver->getOption(EVDO_FORCE_USE_BIAS))
		prefix += "#define LUMORA_FORCE_USE_BIAS\n";
	prefix += Config;

	// The closing newline keeps a last define without a line end from running into the prologue's
	// first line.
	const boost::intrusive_ptr<CGLSLShaderCode> vertex =
		createShaderCode(vertexSource, EST_VERTEX, (prefix + (vertexDefines != nullptr ? vertexDefines : "") + "\n").c_str());
	const boost::intrusive_ptr<CGLSLShaderCode> fragment = createShaderCode(
		fragmentSource, EST_FRAGMENT, (prefix + (fragmentDefines != nullptr ? fragmentDefines : "") + "\n").c_str());
	// If just one stage fails, the other stays cached and serves a later attempt.
	if (!vertex || !fragment)
		return nullptr;
	boost::intrusive_ptr<CGLSLShader> shader =
		new CGLSLShader(Shaders.getNextFreeId(), name != nullptr ? name : "", vertex, fragment, GL, Driver, true);
	// Returning here drops the last reference, which deletes the shader and its GL program; the
	// compiled stages stay in the cache.
	if (shader->getId() == ShaderCollection::InvalidId || !shader->isValid())
		return nullptr;
	if (registerShader(shader) == ShaderCollection::InvalidId)
		return nullptr;
	return shader;
}

boost::intrusive_ptr<CGLSLShaderCode> CGLSLShaderManager::createShaderCode(const char* source, E_SHADER_TYPE type,
																			 const char* defines)
{
	// Built uncompiled to get its hash and text. On a cache hit this candidate is thrown away with
	// its GL object, without having been compiled.
	boost::intrusive_ptr<CGLSLShaderCode> code = new CGLSLShaderCode(source, type, defines, GL, false);
	const std::uint32_t hash = code->getHashValue();
	// The hash only narrows the search: a colliding stage of other text is never reused.
	for (auto [it, end] = Codes.equal_range(hash); it != end; ++it)
		if (it->second->isSameStage(*code))
			return it->second;
	// A refused stage is not cached, so asking for it again compiles and logs again.
	if (!code->compileShader())
		return nullptr;
	Codes.emplace(hash, code);
	return code;
}

void CGLSLShaderManager::initAdditionalConfig()
{
	if (ConfigLoaded)
		return;
	IDevice* device = Driver != nullptr ? Driver->getDevice() : nullptr;
	io::IFileSystem* files = device != nullptr ? device->getFileSystem() : nullptr;
	// ConfigLoaded is still false here, as it is when the file is missing, so the next creation
	// tries again.
	if (files == nullptr)
		return;
	io::IReadFile* file = files->createAndOpenFile("glsl.config");
	if (file == nullptr)
		return;
	// Set before the size check, so a file that is too long is reported once and not opened again.
	ConfigLoaded = true;
	const int size = file->getSize();
	if (size < 0 || static_cast<std::size_t>(size) > MaxConfigSize)
	{
		os::Printer::log("glsl.config is too long; ignored", file->getFileName(), ELL_ERROR);
		file->drop();
		return;
	}
	Config.assign(static_cast<std::size_t>(size), '\0');
	const int read = size > 0 ? file->read(Config.data(), static_cast<unsigned int>(size)) : 0;
	Config.resize(static_cast<std::size_t>(std::clamp(read, 0, size)));
	// A NUL inside the file ends the text, as it would for GL.
	Config.resize(std::min(Config.size(), Config.find('\0')));
	// "#define A^#define B" becomes two lines, which a preprocessor directive needs.
	std::replace(Config.begin(), Config.end(), '^', '\n');
	file->drop();
}

std::uint16_t CGLSLShaderManager::removeUnusedShaders()
{
	// Programs go first: removing them releases their stages, whose count can then fall to 1, the
	// cache's own reference.
	const std::uint16_t removed = IShaderManager::removeUnusedShaders();
	for (auto it = Codes.begin(); it != Codes.end();)
		if (it->second->getReferenceCount() == 1)
			it = Codes.erase(it);
		else
			++it;
	return removed;
}

boost::intrusive_ptr<IShader> CGLSLShaderManager::createEmptyShader(const char*)
{
	return new CGLSLShader(0, "", GL, Driver);
}

} // namespace video
} // namespace lumora
