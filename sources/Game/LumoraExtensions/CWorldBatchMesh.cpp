/*
 * Ties each segment's game record to the mesh's lifetime. While the base load runs,
 * loadSegmentExtension reads a record, adds it to GameData and writes its handle into the
 * segment's extension; if that load fails, load releases and removes just the records added since
 * it began. The destructor releases the rest.
 */
#include "Game/LumoraExtensions/CWorldBatchMesh.h"

#include "Game/LumoraExtensions/SegmentUserData.h"
#include "Game/States/LevelArena.h"

CWorldBatchMesh::CWorldBatchMesh(std::uint32_t segmentRecordSize, unsigned int vertexPoolBytes,
								 unsigned char vertexPoolParameter, unsigned int indexPoolBytes,
								 unsigned char indexPoolParameter)
	: CStreamedBatchMesh(segmentRecordSize, vertexPoolBytes, vertexPoolParameter, indexPoolBytes, indexPoolParameter)
{
}

CWorldBatchMesh::~CWorldBatchMesh() { releaseGameData(); }

void CWorldBatchMesh::releaseGameData()
{
	// Handles count from 1, so the last one equals size().
	for (std::uint32_t handle = 1; handle <= GameData.size(); ++handle)
		LevelArena::releaseHeapRecord(GameData.resolve(handle));
	GameData.clear();
}

bool CWorldBatchMesh::load(lumora::io::IReadFile* file, lumora::video::IVideoDriver* driver,
						   lumora::io::IFileSystem* fileSystem, lumora::collada::CRootSceneNode* root,
						   lumora::collada::CColladaFactory* factory)
{
	const std::uint32_t before = GameData.size();
	if (CStreamedBatchMesh::load(file, driver, fileSystem, root, factory))
		return true;
	// The records read before the refusal name segments the mesh does not have.
	for (std::uint32_t handle = before + 1; handle <= GameData.size(); ++handle)
		LevelArena::releaseHeapRecord(GameData.resolve(handle));
	// Follows the release loop because resolve still needs the entries. With 5 records before and
	// 8 after, handles 6 to 8 go and 5 remain.
	GameData.truncate(before);
	return false;
}

void CWorldBatchMesh::saveSegmentExtension(const std::uint8_t*, lumora::io::IWriteFile*, bool) const {}

bool CWorldBatchMesh::loadSegmentExtension(std::uint8_t* extension, lumora::io::IReadFile* file, bool swap)
{
	if (extension == nullptr || getSegmentRecordSize() < 48)
		return true;
	// The base record was read just before: it names the segment the lines speak of.
	const auto* segment = reinterpret_cast<const SSegment*>(extension - sizeof(SSegment));
	const segment_user_data::SReadResult read = segment_user_data::read(file, swap, segment->Id);
	// Added even when the read fell out of step, so load's clean-up finds it.
	SegmentGameDataTable::writeHandle(extension, GameData.add(read.Record));
	return read.InStep;
}
