#ifndef GAME_SCRIPTS_PROPTABLE_H
#define GAME_SCRIPTS_PROPTABLE_H

#include "Game/Characters/CharacterRecords.h"

class Character;

namespace lumora
{
namespace collada
{
class CColladaFactory;
class CRootSceneNode;
}
namespace video
{
class IVideoDriver;
}
}

//! One prop the scripts hang on characters: its scene and copies of the record's two node names.
struct SPropEntry
{
	//! One reference; null when the scene could not be built.
	lumora::collada::CRootSceneNode* scene = nullptr;
	//! Copy of field 1: the node of the character's model the prop hangs under.
	char* characterNode = nullptr;
	//! Copy of field 3: the node of the prop's scene that is hung.
	char* propNode = nullptr;
	//! What the character is handed: the two names and the scene the node goes back to.
	SAttachmentRecord attachment;
};

//! The props of "./Props.pyarray", built once at start-up and attached by the scripts. The
//! entries live in one block (kind 2) and stay valid until the table is cleared; a prop must be
//! detached before that.
class PropTable
{
public:
	static constexpr const char* kFileName = "./Props.pyarray";

	PropTable() = default;
	~PropTable();
	PropTable(const PropTable&) = delete;
	PropTable& operator=(const PropTable&) = delete;

	//! Replaces the table with the file's props, each scene built through the shared factory. A
	//! missing file gives an empty table (false); a damaged record ends the table after the props
	//! read whole (one log line, false); a scene that cannot be built stays null (a log line).
	bool load(lumora::video::IVideoDriver* driver, const char* fileName = kFileName);
	//! Drops the scenes and frees the names and the block.
	void clear();

	int getCount() const { return count; }
	//! The entry, or null outside 0 … count - 1.
	SPropEntry* getProp(int index);

	//! Hangs prop index on the character (a negative index detaches whatever it holds). False,
	//! with a log line, for an index past the table, a prop without a scene or a node not found.
	bool attach(Character& character, int index);
	//! Gives the character's prop back to its scene.
	static void detach(Character& character);

	//! The one collada factory every prop scene is built with.
	static lumora::collada::CColladaFactory* getFactory();

private:
	SPropEntry* entries = nullptr;
	int count = 0;
};

#endif
