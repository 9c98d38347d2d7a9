// GUI files: the element tree as engine XML, with the root as "lumora_gui" and every other element
// as "element" with its "type", each holding its "attributes" block and then its children.
#include <cwchar>

#include "lumora/core/TextConversions.h"
#include "lumora/gui/CGUIEnvironment.h"
#include "lumora/io/CAttributes.h"
#include "lumora/io/CXMLAttributesReader.h"
#include "lumora/io/CXMLAttributesWriter.h"
#include "lumora/io/CXMLWriter.h"
#include "lumora/io/IAttributes.h"
#include "lumora/io/IFileSystem.h"
#include "lumora/io/IReadFile.h"
#include "lumora/io/IXMLWriter.h"
#include "lumora/os/Printer.h"

namespace lumora
{
namespace gui
{
namespace
{
// The writer and the reader share these names. Changing one keeps files saved earlier from being
// read.
const wchar_t* const RootElementName = L"lumora_gui";
const wchar_t* const ElementName = L"element";
const wchar_t* const ElementTypeName = L"type";
const wchar_t* const AttributesName = L"attributes";

// The first name may be null, as the reader can hand over a node without one; wcscmp must not see
// it. The wanted name must not be null.
bool named(const wchar_t* name, const wchar_t* wanted) { return name != nullptr && std::wcscmp(name, wanted) == 0; }

// Reads past the end of the element the reader stands on, however deep it nests.
void skipElement(io::IZidXMLReader<wchar_t, IReferenceCounted>* reader)
{
	// The element the reader stands on is already open, so the count starts at 1. With one nested
	// start and end tag it runs 1, 2, 1, 0. The loop also stops when the input ends early.
	std::int64_t depth = 1;
	while (depth > 0 && reader->read())
	{
		if (reader->getNodeType() == io::EXNT_ELEMENT)
			++depth;
		else if (reader->getNodeType() == io::EXNT_ELEMENT_END)
			--depth;
	}
}
} // namespace

// The caller owns the result and must drop it, as both writeGUIElement and readGUIElement do. The
// direct construction lets attributes work without a file system.
io::IAttributes* CGUIEnvironment::createAttributes() const
{
	return FileSystem ? FileSystem->createEmptyAttributes(Driver) : new io::CAttributes(Driver);
}

bool CGUIEnvironment::saveGUI(const char* fileName, IGUIElement* start)
{
	io::IWriteFile* file = FileSystem ? FileSystem->createAndWriteFile(fileName, false) : nullptr;
	if (file == nullptr)
		return false;
	const bool saved = saveGUI(file, start);
	file->drop();
	return saved;
}

// The file stays the caller's; only the writer made here is dropped.
bool CGUIEnvironment::saveGUI(io::IWriteFile* file, IGUIElement* start)
{
	if (file == nullptr)
		return false;
	io::IXMLWriter* writer = FileSystem ? FileSystem->createXMLWriter(file) : new io::CXMLWriter(file);
	if (writer == nullptr)
		return false;
	writer->writeXMLHeader();
	// Without a start element the whole environment is written, which gives the file its root tag.
	// From another start, the outermost tag is that element's own.
	writeGUIElement(writer, start != nullptr ? start : this);
	writer->drop();
	return true;
}

void CGUIEnvironment::writeGUIElement(io::IXMLWriter* writer, IGUIElement* element)
{
	if (writer == nullptr || element == nullptr)
		return;
	// Each element gets a fresh set, so nothing from its parent or siblings can slip into its
	// block.
	io::IAttributes* attributes = createAttributes();
	element->serializeAttributes(attributes);

	// An element without attributes (a modal screen) has no tag: its children sit at its level.
	const wchar_t* tag = nullptr;
	if (attributes->getAttributeCount() != 0)
	{
		if (element == this)
		{
			tag = RootElementName;
			writer->writeElement(tag, false);
		}
		else
		{
			tag = ElementName;
			const core::stringw type = core::widenString(element->getTypeName());
			// The wide string is a named local because the writer is given a pointer into it. An
			// element with a null type name passes a null value instead.
			writer->writeElement(tag, false, ElementTypeName, element->getTypeName() != nullptr ? type.c_str() : nullptr);
		}
		writer->writeLineBreak();
		writer->writeLineBreak();
		// The file's header is already written: the block comes without one.
		io::CXMLAttributesWriter(writer, false, nullptr).write(attributes);
		writer->writeLineBreak();
	}

	// Skipping a sub element also skips all below it. A window under a modal screen is written
	// directly inside the tag that surrounds the screen, so after loading it hangs there without
	// the screen.
	for (IGUIElement* child : element->getChildren())
		if (!child->isSubElement())
			writeGUIElement(writer, child);

	// The tag is still null if nothing was opened above, so start and end tags stay paired. It
	// closes after the children, which is what nests them.
	if (tag != nullptr)
	{
		writer->writeClosingTag(tag);
		writer->writeLineBreak();
		writer->writeLineBreak();
	}
	attributes->drop();
}

bool CGUIEnvironment::loadGUI(const char* fileName, IGUIElement* parent)
{
	io::IReadFile* file = FileSystem ? FileSystem->createAndOpenFile(fileName) : nullptr;
	if (file == nullptr)
	{
		os::Printer::log("Unable to open gui file", fileName != nullptr ? fileName : "", ELL_ERROR);
		return false;
	}
	const bool loaded = loadGUI(file, parent);
	file->drop();
	return loaded;
}

bool CGUIEnvironment::loadGUI(io::IReadFile* file, IGUIElement* parent)
{
	if (file == nullptr)
	{
		os::Printer::log("Unable to open GUI file", ELL_ERROR);
		return false;
	}
	io::IZidXMLReader<wchar_t, IReferenceCounted>* reader =
		FileSystem ? FileSystem->createXMLReader(file) : io::createIXMLReader(file);
	if (reader == nullptr)
	{
		os::Printer::log("GUI is not a valid XML file", file->getFileName() != nullptr ? file->getFileName() : "",
						 ELL_ERROR);
		return false;
	}
	// One call reads a whole element with all it holds, so this loop only steps over top-level
	// nodes. Elements of unknown type are logged and do not turn the result false.
	while (reader->read())
		readGUIElement(reader, parent, 0);
	reader->drop();
	return true;
}

void CGUIEnvironment::readGUIElement(io::IZidXMLReader<wchar_t, IReferenceCounted>* reader, IGUIElement* parent)
{
	readGUIElement(reader, parent, 0);
}

// Expects the reader to stand on the node to be read. It consumes everything up to that element's
// end tag and calls itself for nested elements, with depth counting the levels from 0.
void CGUIEnvironment::readGUIElement(io::IZidXMLReader<wchar_t, IReferenceCounted>* reader, IGUIElement* parent,
									 std::int32_t depth)
{
	if (reader == nullptr)
		return;
	const io::E_XML_NODE_TYPE nodeType = reader->getNodeType();
	if (nodeType == io::EXNT_NONE || nodeType == io::EXNT_ELEMENT_END || nodeType == io::EXNT_UNKNOWN)
		return;

	IGUIElement* element = nullptr;
	// Where nested elements go: this element, or the root when it is null. A whole GUI read into a
	// given parent keeps its elements under that parent.
	IGUIElement* childParent = nullptr;
	if (nodeType == io::EXNT_ELEMENT)
	{
		// Without a parent the root tag means the environment itself, and its attributes are
		// applied to it. With a parent, element stays null: the root's attributes are read but not
		// applied, and its children go under that parent.
		if (named(reader->getNodeName(), RootElementName))
		{
			if (parent == nullptr)
				element = this;
			else
				childParent = parent;
		}
		else if (named(reader->getNodeName(), ElementName))
		{
			const core::stringc type = core::narrowString(reader->getAttributeValue(ElementTypeName));
			element = addGUIElement(type.c_str(), parent);
			if (element == nullptr)
				os::Printer::log("Could not create GUI element of unknown type", type.c_str(), ELL_INFORMATION);
		}
	}
	// Held while its attributes and children are read, whatever they do to the tree.
	if (element != nullptr)
	{
		element->grab();
		childParent = element;
	}

	// Only the end of an element or root tag finishes the loop. Other end tags, such as that of an
	// unknown element, are passed over.
	while (reader->read())
	{
		const io::E_XML_NODE_TYPE type = reader->getNodeType();
		const wchar_t* name = reader->getNodeName();
		if (type == io::EXNT_ELEMENT_END && (named(name, ElementName) || named(name, RootElementName)))
			break;
		if (type != io::EXNT_ELEMENT)
			continue;
		if (named(name, AttributesName))
		{
			// The block is read even when there is no element to take it, so that the reader moves
			// past its contents.
			io::IAttributes* attributes = createAttributes();
			io::CXMLAttributesReader(reader, true, nullptr).read(attributes);
			if (element != nullptr)
				element->deserializeAttributes(attributes);
			attributes->drop();
		}
		else if (named(name, ElementName) || named(name, RootElementName))
		{
			// Bounds the recursion, whatever the file holds. If the limit were 3, depths 0, 1 and
			// 2 would be read and a fourth level skipped.
			if (depth + 1 < MaxGUIFileDepth)
				readGUIElement(reader, childParent, depth + 1);
			else
			{
				os::Printer::log("GUI file nests elements too deeply; the rest of this branch is skipped",
								 core::narrowString(name).c_str(), ELL_ERROR);
				// The whole branch must be consumed here, or its end tag would end this element's
				// loop too early.
				skipElement(reader);
			}
		}
		else
			os::Printer::log("Found unknown element in lumora GUI file", core::narrowString(name).c_str(),
							 ELL_INFORMATION);
	}

	// Balances the grab above. The pointer must not be used after this, as the tree may have let
	// the element go meanwhile.
	if (element != nullptr)
		element->drop();
}

} // namespace gui
} // namespace lumora
