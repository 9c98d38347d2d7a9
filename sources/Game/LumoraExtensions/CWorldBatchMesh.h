#ifndef KESTRANE_GAME_LUMORAEXTENSIONS_CWORLDBATCHMESH_H
#define KESTRANE_GAME_LUMORAEXTENSIONS_CWORLDBATCHMESH_H

#include <cstdint>

#include "Game/LumoraExtensions/ISegmentGameDataMesh.h"
#include "Game/LumoraExtensions/SegmentGameData.h"
#include "lumora/scene/CStreamedBatchMesh.h"

//! The world's streamed batch mesh: 48-byte segment records whose extension holds the handle of
//! the segment's game record in this mesh's table. Loading a container reads each segment's
//! stored game record into the level arena; a compile into it fills the table through the
//! segment callback. It writes no game records.
class CWorldBatchMesh : public lumora::scene::CStreamedBatchMesh, public ISegmentGameDataMesh
{
public:
	//! As the streamed mesh: record size (48), then the vertex pool's bytes and parameter, then the
	//! index pool's.
	CWorldBatchMesh(std::uint32_t segmentRecordSize, unsigned int vertexPoolBytes, unsigned char vertexPoolParameter,
					unsigned int indexPoolBytes, unsigned char indexPoolParameter);
	//! Frees the game records it holds outside the level arena's pools.
	~CWorldBatchMesh() override;

	//! The table the grid node and the level globals name the segments' game data in.
	SegmentGameDataTable& getGameData() override { return GameData; }

	//! The streamed mesh's load; a container it refuses leaves no game record behind.
	bool load(lumora::io::IReadFile* file, lumora::video::IVideoDriver* driver, lumora::io::IFileSystem* fileSystem,
			  lumora::collada::CRootSceneNode* root, lumora::collada::CColladaFactory* factory) override;
	//! Writes nothing: the world mesh is never saved with game records.
	void saveSegmentExtension(const std::uint8_t* extension, lumora::io::IWriteFile* file, bool swap) const override;
	//! Reads the segment's stored game record and puts its handle in the extension; false (the
	//! container refused) only when the block runs past the data.
	bool loadSegmentExtension(std::uint8_t* extension, lumora::io::IReadFile* file, bool swap) override;
	//! The third of the game's batch operations; nothing.
	virtual void onGameDataReady() {}

private:
	void releaseGameData();

	SegmentGameDataTable GameData;
};

#endif
