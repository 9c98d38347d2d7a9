#ifndef GAME_SCRIPTS_PROPRECORD_H
#define GAME_SCRIPTS_PROPRECORD_H

#include "Generated/RecordReader.h"

//! One prop of "./Props.pyarray": three strings. The record owns its blocks (kind 2, tagged with
//! this header and the line of each field); reading it again frees the strings it replaces.
class PropRecord
{
public:
	//! The tag of the record's blocks.
	static constexpr const char* kTag = "sources/Game/Scripts/PropRecord.h";

	PropRecord() = default;
	virtual ~PropRecord();
	PropRecord(const PropRecord&) = delete;
	PropRecord& operator=(const PropRecord&) = delete;

	//! Frees the three blocks; lengths 0, pointers null.
	virtual void clear();
	//! The three strings in file order; false, with the record cleared, when the reader failed.
	virtual bool read(CRecordReader& in);

	//! 1: the node of the character's model the prop hangs under.
	SRecordString characterNode;
	static constexpr int kCharacterNodeLine = __LINE__ - 1;
	//! 2: the file of the prop's collada scene.
	SRecordString sceneFile;
	static constexpr int kSceneFileLine = __LINE__ - 1;
	//! 3: the node of the prop's scene that is hung on the character.
	SRecordString propNode;
	static constexpr int kPropNodeLine = __LINE__ - 1;
};

#endif
