#ifndef LUMORA_SCENE_CSCENEFILEWRITER_H
#define LUMORA_SCENE_CSCENEFILEWRITER_H

namespace lumora
{
namespace io
{
class IAttributes;
class IXMLWriter;
} // namespace io

namespace scene
{
class CSceneManager;
class ISceneNode;
class ISceneUserDataSerializer;

//! Writes a manager's tree as a scene file: "zid_scene" for the root, a "node" element per node
//! (its "type" the node factories' name for it) holding its "attributes" block, an empty
//! "materials" element when it has materials, its "animators" (each block led by the animator
//! factories' "Type" name), the application's "userData", then its children. Debug objects are
//! left out with their subtrees. Made on the stack around one save; borrows everything it is given.
class CSceneFileWriter
{
public:
	//! userData may be null.
	CSceneFileWriter(CSceneManager* manager, io::IXMLWriter* writer, ISceneUserDataSerializer* userData);

	//! The XML header, then the manager's root with everything below it.
	void write();

private:
	void writeNode(ISceneNode* node);
	//! The bag as an "attributes" block when it holds anything.
	void writeBlock(io::IAttributes* bag);
	void writeAnimators(ISceneNode* node, io::IAttributes* bag);
	void writeUserData(ISceneNode* node);
	//! The first name the node factories give for the node's type (last added asked first), or null.
	const char* nodeTypeName(const ISceneNode* node) const;
	//! The first name the animator factories give for the type (first added asked first), or "".
	const char* animatorTypeName(int type) const;

	CSceneManager* Manager;
	io::IXMLWriter* Writer;
	ISceneUserDataSerializer* UserData;
};

} // namespace scene
} // namespace lumora

#endif
