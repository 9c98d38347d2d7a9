#ifndef GAME_CHARACTERS_CHARACTERRECORDS_H
#define GAME_CHARACTERS_CHARACTERRECORDS_H

namespace lumora::scene
{
class ISceneNode;
}

//! A node a script command hangs on a character: the node of the first name, found under the
//! record's model, goes under the node of the second name, found under the character's model.
struct SAttachmentRecord
{
	const char* nodeName = nullptr;
	const char* parentName = nullptr;
	//! The model the node belongs to and goes back to.
	lumora::scene::ISceneNode* model = nullptr;
	//! The node moved while it hangs on the character: the character's own bones may carry the
	//! same name, so it is not looked up again.
	lumora::scene::ISceneNode* attached = nullptr;
};

//! What a character climbs over: the heights of the touched body (world units; -999999 no
//! bottom, 999999 no top).
struct SObstacle
{
	float bottom = -999999.0f;
	float top = 999999.0f;
};

#endif
