#ifndef KESTRANE_GAME_LUMORAEXTENSIONS_CGAMEBATCHMESH_H
#define KESTRANE_GAME_LUMORAEXTENSIONS_CGAMEBATCHMESH_H

#include <cstdint>

#include "Game/LumoraExtensions/ISegmentGameDataMesh.h"
#include "Game/LumoraExtensions/SegmentGameData.h"
#include "lumora/scene/CBatchMesh.h"

//! The batch mesh the game compiles its city into: 48-byte segment records whose extension holds
//! the handle of the segment's game record, and a container that carries each record's stored
//! form after its segment. Only this mesh writes game records; it reads none.
class CGameBatchMesh : public lumora::scene::CBatchMesh, public ISegmentGameDataMesh
{
public:
	static constexpr std::uint32_t kSegmentRecordSize = 48;

	CGameBatchMesh();
	//! Frees the game records it made outside the level arena's pools.
	~CGameBatchMesh() override;

	SegmentGameDataTable& getGameData() override { return GameData; }

	//! The stored form of the record the extension names (absent for none).
	void saveSegmentExtension(const std::uint8_t* extension, lumora::io::IWriteFile* file, bool swap) const override;
	//! Reads nothing: a compiled mesh is never loaded.
	bool loadSegmentExtension(std::uint8_t* extension, lumora::io::IReadFile* file, bool swap) override;
	//! The third of the game's batch operations; nothing.
	virtual void onGameDataReady() {}

	//! Records of kinds 6, 9 and 10 written since construction.
	std::uint32_t getMeshRecordsWritten() const { return MeshRecordsWritten; }

private:
	SegmentGameDataTable GameData;
	mutable std::uint32_t MeshRecordsWritten = 0;
};

#endif
