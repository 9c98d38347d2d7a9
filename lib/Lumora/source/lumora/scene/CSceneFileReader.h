#ifndef LUMORA_SCENE_CSCENEFILEREADER_H
#define LUMORA_SCENE_CSCENEFILEREADER_H

#include <vector>

#include "lumora/core/IObject.h"
#include "lumora/core/lumoraString.h"
#include "lumora/io/IZidXMLReader.h"

namespace lumora
{
namespace io
{
class IAttributes;
class IAttributeExchangingObject;
}

namespace scene
{
class CSceneManager;
class ISceneNode;
class ISceneUserDataSerializer;

//! Builds nodes from a scene file under a manager's root: "zid_scene" is the root itself, each
//! "node" is made by the node factories from its "type" under its parent element's node, its
//! "attributes" are applied to it and its "animators" made by the animator factories. Nothing
//! the file says can stop the read: an unknown node type is logged and its subtree skipped, an
//! unknown element is logged and skipped whole, an attribute whose type differs from what the
//! node writes is logged, and a closing tag that closes more than its own element (broken
//! nesting) is logged and closes the elements it names. Made on the stack around one load;
//! borrows everything it is given.
class CSceneFileReader
{
public:
	using Reader = io::IZidXMLReader<wchar_t, IReferenceCounted>;

	//! userData may be null.
	CSceneFileReader(CSceneManager* manager, Reader* reader, ISceneUserDataSerializer* userData);

	//! Reads every top-level element as a node element without a parent; false when none of
	//! them is "zid_scene" (the file is no scene file).
	bool read();

	//! Elements nested deeper than this are skipped, so a hostile file cannot exhaust the stack.
	static constexpr int kMaxDepth = 256;

private:
	//! The element the reader stands on, with everything inside it, as a node under parent.
	void readNodeElement(ISceneNode* parent, int depth);
	//! The node an element makes: the root for a top-level "zid_scene", a factory's node for a
	//! "node" with a parent, else null.
	ISceneNode* createNode(ISceneNode* parent, const core::stringw& element);
	void readAttributes(ISceneNode* node);
	//! The blocks of a "materials", "animators" or "userData" element, up to its closing tag.
	void readSection(ISceneNode* node, const wchar_t* section);
	void readSectionBlock(ISceneNode* node, const wchar_t* section, io::IAttributes* bag);
	//! One attribute block, up to its closing tag; the reader stands on its opening tag.
	void readBlock(io::IAttributes* bag);
	//! Skips the element the reader stands on with its content.
	void skipElement();
	//! Logs each attribute of in whose name the object writes with another type.
	void checkTypes(const io::IAttributeExchangingObject* object, io::IAttributes* in, const char* what);

	// Pull reading with one step of push-back: a closing tag met inside an element that it does
	// not close is handed back to the enclosing element.
	bool next();
	io::E_XML_NODE_TYPE nodeType() const;
	const wchar_t* nodeName() const;
	//! True (after a log line and handing the tag back) when the current closing tag names an
	//! element around the one being read, which therefore was never closed.
	bool closesOuterElement();
	void reportEndInside(const wchar_t* element);

	CSceneManager* Manager;
	Reader* XML;
	ISceneUserDataSerializer* UserData;
	std::vector<core::stringw> Open; // the elements being read, outermost first
	core::stringw PushedEnd;
	bool HasPushedEnd = false;
	bool UsingPushedEnd = false;
	bool ReportedEnd = false;
	bool FoundScene = false;
};

} // namespace scene
} // namespace lumora

#endif
