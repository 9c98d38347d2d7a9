#ifndef LUMORA_SCENE_ISCENEUSERDATASERIALIZER_H
#define LUMORA_SCENE_ISCENEUSERDATASERIALIZER_H

namespace lumora
{
namespace io
{
class IAttributes;
}

namespace scene
{
class ISceneNode;

//! The application's own data beside the nodes of a scene file: it hands a bag to save for each
//! node and receives the bags read back. Supplied and owned by the application; not counted.
class ISceneUserDataSerializer
{
public:
	virtual ~ISceneUserDataSerializer() = default;

	//! A node's element has been read completely (its attributes, animators and children).
	virtual void onNodeLoaded(ISceneNode* node) = 0;
	//! One attribute block of a node's "userData" element.
	virtual void onUserDataLoaded(ISceneNode* node, io::IAttributes* userData) = 0;
	//! The bag to write for a node, with one reference for the writer (which releases it), or
	//! null for nothing.
	virtual io::IAttributes* getUserDataToSave(ISceneNode* node) = 0;
};

} // namespace scene
} // namespace lumora

#endif
