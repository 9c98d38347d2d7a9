// The fix-ups the resource-file manager runs on a container after its first load.
#include <cstring>

#include "lumora/IDevice.h"
#include "lumora/collada/CAutoUnloadSuspension.h"
#include "lumora/collada/CColladaDatabase.h"
#include "lumora/collada/CResFile.h"
#include "lumora/collada/CResFileManager.h"
#include "lumora/collada/CResFilePath.h"
#include "lumora/collada/CAnimationTrackEx.h"
#include "lumora/collada/RecordLookup.h"
#include "lumora/io/CMissingDataFile.h"
#include "lumora/io/IFileSystem.h"
#include "lumora/io/IReadFile.h"
#include "lumora/os/Printer.h"
#include "lumora/video/CTextureManager.h"
#include "lumora/video/ITexture.h"
#include "lumora/video/IVideoDriver.h"

namespace lumora
{
namespace collada
{
namespace
{
// Value types 11 to 14, both ends included, count as samplers; type 10 or 15 is left alone by the
// parameter pass.
constexpr std::int32_t kFirstSamplerType = 11;
constexpr std::int32_t kLastSamplerType = 14;
constexpr std::int32_t kMorphController = 1;
constexpr std::int32_t kMeshEmitter = 2;
constexpr std::int32_t kImageFile = 0;

bool isSampler(std::int32_t valueType) { return valueType >= kFirstSamplerType && valueType <= kLastSamplerType; }

// Only reports: the caller carries on with the fix-ups whatever the version. A missing version
// string arrives as null and is printed as an empty line.
void logVersionMismatch(const CResFile& file, const char* version)
{
	os::Printer::log("- Error - Collada binary version check failed -----", ELL_WARNING);
	os::Printer::log((core::stringc("- Expected versions : ") + kColladaVersion).c_str(), ELL_WARNING);
	os::Printer::log(file.getName().c_str(), ELL_WARNING);
	os::Printer::log(version != nullptr ? version : "", ELL_WARNING);
	os::Printer::log("- The file will be loaded\t\t\t\t\t\t\t -", ELL_WARNING);
	os::Printer::log("- see CColladaDatabase::setVersionCheckBehavior(...) -", ELL_WARNING);
	os::Printer::log("------------------------------------------------------", ELL_WARNING);
}

//! Turns the image index each sampler value holds into the image's address (-1 into null); other
//! values, and values outside the container, stay as stored.
void resolveSamplerValues(const res::Ptr32<const std::int32_t>& valueCount, const res::Ptr32<void>& values,
						  const res::vector<SImage>& images)
{
	const std::int32_t* count = res::File::record(valueCount);
	if (count == nullptr || *count <= 0)
		return;
	// The untyped field is viewed as an array of 32-bit pointers, one for each value, and the
	// lookup is given the full count so that it covers the whole array and not just its first
	// entry.
	const auto* words = res::File::record(res::Ptr32<const res::Ptr32<std::int32_t>>{values.Value},
										  static_cast<std::uint32_t>(*count));
	if (words == nullptr)
		return;
	SImage* table = res::File::table(images);
	for (std::int32_t i = 0; i < *count; ++i)
	{
		std::int32_t* value = res::File::record(words[i]);
		if (value == nullptr)
			continue;
		// The word is rewritten in place. With 5 images, 3 becomes the address of the fourth image
		// record, -1 becomes 0, and 5 or -2 stays as it is. The address is stored in the same 32
		// bits that held the index.
		if (*value == -1)
			*value = 0;
		else if (*value >= 0 && *value < images.Count && table != nullptr)
			*value = static_cast<std::int32_t>(reinterpret_cast<std::uintptr_t>(&table[*value]));
	}
}

template <class TParameter>
void resolveSamplers(const res::vector<TParameter>& parameters, const res::vector<SImage>& images)
{
	TParameter* table = res::File::table(parameters);
	if (table == nullptr)
		return;
	for (std::int32_t i = 0; i < parameters.Count; ++i)
		if (isSampler(table[i].ValueType))
			resolveSamplerValues(table[i].ValueCount, table[i].Values, images);
}

std::uint32_t addressOf(const void* record)
{
	// Record fields are 32 bits wide, so the upper part of a wider address is dropped; the result
	// names the record only where addresses fit in 32 bits. Null gives 0.
	return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(record));
}

//! The effect of a material that names another effects file; null (logged) when it is missing.
std::uint32_t externalEffect(const CResFile& file, const SMaterial& material)
{
	const char* effectFile = res::File::string(material.EffectFile);
	if (effectFile == nullptr)
		return 0;
	// The name comes from the container's own data, so it is checked before anything is opened
	// under it.
	if (!isContainedFileName(effectFile))
	{
		os::Printer::logf(ELL_ERROR, "Container \"%s\": effect file name \"%s\" refused: it leaves the data folders",
						  file.getName().c_str(), effectFile);
		return 0;
	}
	const CColladaDatabase effects(effectFile, &CColladaDatabase::DefaultFactory);
	if (effects.getResFile() == nullptr)
	{
		os::Printer::log((core::stringc("File : [") + effectFile + "] not found").c_str(), ELL_ERROR);
		return 0;
	}
	// A URL without an id, or an id the other container does not have, gives 0 as well, but
	// without a log line. A found effect lies in the other container, so the address is good only
	// while that one stays loaded.
	const char* url = urlId(material.EffectUrl);
	return addressOf(url != nullptr ? effects.getEffect(url) : nullptr);
}

void resolveMaterials(const CResFile& file, SCollada& root)
{
	SMaterial* materials = res::File::table(root.Materials);
	for (std::int32_t m = 0; materials != nullptr && m < root.Materials.Count; ++m)
	{
		SMaterial& material = materials[m];
		// The field holds an index on entry and an address on exit, so the index is copied out
		// before anything is written. Read as signed, a stored 0xFFFFFFFF is -1, which selects the
		// external effects file.
		const auto index = static_cast<std::int32_t>(material.Effect);
		// With 4 effects, index 4 has no record: the material ends up with a null effect and its
		// sampler parameters are not resolved either. Index 3 goes on and becomes the address of
		// the last effect.
		if (index >= root.Effects.Count)
		{
			material.Effect = 0;
			continue;
		}
		resolveSamplers(material.Parameters, root.Images);
		if (index == -1)
			material.Effect = externalEffect(file, material);
		else
			material.Effect = addressOf(recordAt(root.Effects, index));
	}
}

void resolveEffects(SCollada& root)
{
	SEffect* effects = res::File::table(root.Effects);
	for (std::int32_t e = 0; effects != nullptr && e < root.Effects.Count; ++e)
	{
		// An effect keeps its parameters in four separate lists, and a sampler can sit in any of
		// them, so a list left out here would keep bare image indices where addresses are
		// expected.
		resolveSamplers(effects[e].FixedParameters, root.Images);
		resolveSamplers(effects[e].ProgrammableParameters, root.Images);
		resolveSamplers(effects[e].ThirdParameters, root.Images);
		resolveSamplers(effects[e].FourthParameters, root.Images);
	}
}

void resolveMorphTargets(SCollada& root)
{
	// The counts are read once: a damaged file can lay the target list over them, and the writes
	// below must not stretch a table past what was checked.
	SController* controllers = res::File::table(root.Controllers);
	const std::int32_t controllerCount = root.Controllers.Count;
	for (std::int32_t c = 0; controllers != nullptr && c < controllerCount; ++c)
	{
		// The data field is read as a morph record only for this kind; for other controllers the
		// same field is not touched.
		if (controllers[c].Kind != kMorphController)
			continue;
		SMorph* morph = res::File::record(res::Ptr32<SMorph>{controllers[c].Data.Value});
		const std::int32_t targetCount = morph != nullptr ? morph->TargetCount : 0;
		std::uint32_t* targets = morph != nullptr ? countedRecords(morph->Targets, targetCount) : nullptr;
		// Each target is a geometry index that is replaced by the geometry's address. One that
		// finds no geometry keeps its stored number.
		for (std::int32_t t = 0; targets != nullptr && t < targetCount; ++t)
			if (SGeometry* geometry = recordAt(root.Geometries, static_cast<std::int32_t>(targets[t])))
				targets[t] = addressOf(geometry);
	}
}

void resolveEmitterTargets(const CColladaDatabase& database, SCollada& root)
{
	SEmitter* emitters = res::File::table(root.Emitters);
	for (std::int32_t e = 0; emitters != nullptr && e < root.Emitters.Count; ++e)
	{
		if (emitters[e].Kind != kMeshEmitter)
			continue;
		SMeshEmitter* emitter = res::File::record(res::Ptr32<SMeshEmitter>{emitters[e].Data.Value});
		if (emitter == nullptr)
			continue;
		// The chain runs from the URL's id to the node and on to the node's instance table. A
		// break at any step leaves the target 0, so a stored value never survives for a mesh
		// emitter that has a record.
		const char* url = urlId(emitter->NodeUrl);
		SNode* node = url != nullptr ? database.getNode(url) : nullptr;
		SInstanceEntry* instances = node != nullptr ? res::File::table(node->Instances) : nullptr;
		// Only the node's first instance is used as the emitting mesh; further instances are
		// ignored.
		emitter->Target.Value = instances != nullptr ? instances[0].Instance.Value : 0;
	}
}
} // namespace

int CResFileManager::postLoadProcess(CResFile* file, io::IReadFile* readFile)
{
	SCollada* root = file != nullptr ? file->getRoot() : nullptr;
	if (root == nullptr)
		return 0;
	// Declared before the database on purpose of order: locals are destroyed in reverse, so the
	// suspension is still in force when the database, and those opened for external effects, go
	// away.
	const CAutoUnloadSuspension suspension;
	const CColladaDatabase database(file, &CColladaDatabase::DefaultFactory);
	// By now the indices in the records have been overwritten with addresses, and a second pass
	// would read those addresses as indices. A processed container therefore only gets its
	// textures made again.
	if (root->Processed != 0)
	{
		updateExternalResources(file, readFile);
		return 0;
	}
	const char* version = res::File::string(root->Version);
	if (version == nullptr || std::strcmp(version, kColladaVersion) != 0)
		logVersionMismatch(*file, version);

	res::CObjectTable& objects = file->getData().getObjects();
	CResFilePath* path = nullptr;
	// Only a container with a trailer gets a path object. It takes the open file's full path, or
	// the container's registered name when no read file was passed.
	if (file->getData().getTrailerSize() != 0)
		path = new CResFilePath(readFile != nullptr ? readFile->getFullPath() : file->getName().c_str());
	objects.set(root->FilePath, path);
	// Gives up the creating reference. This must follow the set call above, since from here on the
	// object lives by the table's hold on it.
	if (path != nullptr)
		path->drop();

	SAnimation* animations = res::File::table(root->Animations);
	for (std::int32_t a = 0; animations != nullptr && a < root->Animations.Count; ++a)
		objects.set(animations[a].Track, CColladaDatabase::getAnimationTrackEx(&animations[a]));

	// Samplers are pointed at image records, not at textures, so textures recreated later are
	// reached through the same records without resolving the samplers again.
	makeTextures(file, readFile, true);
	resolveMaterials(*file, *root);
	resolveEffects(*root);
	resolveMorphTargets(*root);
	resolveEmitterTargets(database, *root);
	// Set last, once every index has been converted, because it sends later calls down the
	// texture-only path.
	root->Processed = 1;
	return 0;
}

void CResFileManager::updateExternalResources(CResFile* file, io::IReadFile* readFile)
{
	makeTextures(file, readFile, false);
}

// The flag separates the two callers. After the first load only images of the file kind are tried,
// and a failure leaves the texture field alone. On an update all images are tried, and a failure
// clears the field.
void CResFileManager::makeTextures(CResFile* file, io::IReadFile* readFile, bool imageFilesOnly)
{
	SCollada* root = file != nullptr ? file->getRoot() : nullptr;
	SImage* images = root != nullptr ? res::File::table(root->Images) : nullptr;
	if (images == nullptr)
		return;
	io::IFileSystem* files = Device != nullptr ? Device->getFileSystem() : nullptr;
	video::IVideoDriver* driver = Device != nullptr ? Device->getVideoDriver() : nullptr;
	// Without a device or driver this is null, and the factory is still asked for each image.
	video::CTextureManager* textures = driver != nullptr ? driver->getTextureManager() : nullptr;
	const core::stringc directory = files != nullptr ? files->getFileDir(file->getName()) : core::stringc(".");
	res::CObjectTable& objects = file->getData().getObjects();
	for (std::int32_t i = 0; i < root->Images.Count; ++i)
	{
		if (imageFilesOnly && images[i].Kind != kImageFile)
			continue;
		// Texture creation reports its own failures; only errors get through meanwhile.
		const ELOG_LEVEL level = os::Printer::getLogLevel();
		os::Printer::setLogLevel(ELL_ERROR);
		const boost::intrusive_ptr<video::ITexture> texture =
			Factory->getTexture(file, directory, readFile, textures, &images[i]);
		// Restored straight after the call, before the report below, so that the report is printed
		// under the caller's own log level.
		os::Printer::setLogLevel(level);
		// An image file in no data folder gets the one missing-data line, whatever the texture
		// code said while only errors got through.
		if (!texture && images[i].Kind == kImageFile)
			io::CMissingDataFile::report(res::File::string(images[i].FileName), "texture", "drawn without it");
		// The local pointer lets go of its reference at the end of each pass, so the texture has
		// to be handed to the object table here to stay with the image.
		if (texture || !imageFilesOnly)
			objects.set(images[i].Texture, texture.get());
	}
}

} // namespace collada
} // namespace lumora
