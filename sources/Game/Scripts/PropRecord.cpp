/*
 * Fills a prop's three strings in file order and checks the reader once afterwards, so a failed
 * read leaves nothing half filled.
 */
#include "Game/Scripts/PropRecord.h"

PropRecord::~PropRecord()
{
	PropRecord::clear();
}

void PropRecord::clear()
{
	releaseRecordString(characterNode);
	releaseRecordString(sceneFile);
	releaseRecordString(propNode);
}

bool PropRecord::read(CRecordReader& in)
{
	in.readString(characterNode, kTag, kCharacterNodeLine);
	in.readString(sceneFile, kTag, kSceneFileLine);
	in.readString(propNode, kTag, kPropNodeLine);
	if (!in.failed())
		return true;
	clear();
	return false;
}
