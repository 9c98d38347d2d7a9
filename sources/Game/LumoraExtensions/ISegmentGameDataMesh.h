#ifndef KESTRANE_GAME_LUMORAEXTENSIONS_ISEGMENTGAMEDATAMESH_H
#define KESTRANE_GAME_LUMORAEXTENSIONS_ISEGMENTGAMEDATAMESH_H

class SegmentGameDataTable;

//! A batch mesh of the game's whose 48-byte segment records name their game data in a table of
//! its own. The records it lists outside the level arena's pools go with the mesh.
class ISegmentGameDataMesh
{
public:
	virtual ~ISegmentGameDataMesh() = default;
	virtual SegmentGameDataTable& getGameData() = 0;
};

#endif
