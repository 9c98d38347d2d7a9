/*
 * Gives the batch mesh its game records: the destructor frees them, and saving turns a segment's
 * handle back into its record and writes it.
 */
#include "Game/LumoraExtensions/CGameBatchMesh.h"

#include "Game/LumoraExtensions/SegmentUserData.h"
#include "Game/States/LevelArena.h"

CGameBatchMesh::CGameBatchMesh() : CBatchMesh(kSegmentRecordSize) {}

CGameBatchMesh::~CGameBatchMesh()
{
	// Handles count from 1 up to and including size(). The records must be released before
	// clear(), which ends the handle lookup.
	for (std::uint32_t handle = 1; handle <= GameData.size(); ++handle)
		LevelArena::releaseHeapRecord(GameData.resolve(handle));
	GameData.clear();
}

void CGameBatchMesh::saveSegmentExtension(const std::uint8_t* extension, lumora::io::IWriteFile* file, bool swap) const
{
	const BatchSegmentInfo* record = GameData.resolve(SegmentGameDataTable::readHandle(extension));
	if (record != nullptr && (record->type == 6 || record->type == 9 || record->type == 10))
		++MeshRecordsWritten;
	segment_user_data::write(record, file, swap);
}

bool CGameBatchMesh::loadSegmentExtension(std::uint8_t*, lumora::io::IReadFile*, bool) { return true; }
