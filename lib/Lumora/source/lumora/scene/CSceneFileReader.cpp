/*
 * Rebuilds a scene tree from an XML pull reader by recursive descent. Each top-level element goes
 * to readNodeElement(), which finds or creates the node and then hands the element's content on to
 * the attribute, section or nested node readers. They all advance through next() and look at the
 * current tag through nodeType() and nodeName(), which can replay one closing tag. The Open list
 * mirrors the recursion, so a closing tag can be checked against the enclosing elements. When it
 * names one of them, each inner reader returns and passes the tag outwards until the element it
 * names takes it.
 */
#include "lumora/scene/CSceneFileReader.h"

#include <cwchar>
#include <vector>

#include "lumora/core/TextConversions.h"
#include "lumora/io/CXMLAttributesReader.h"
#include "lumora/io/IAttributes.h"
#include "lumora/os/Printer.h"
#include "lumora/scene/CSceneManager.h"
#include "lumora/scene/ISceneNode.h"
#include "lumora/scene/ISceneNodeAnimator.h"
#include "lumora/scene/ISceneNodeAnimatorFactory.h"
#include "lumora/scene/ISceneUserDataSerializer.h"
#include "lumora/scene/SceneFileFormat.h"

namespace lumora
{
namespace scene
{
namespace
{

bool same(const wchar_t* a, const wchar_t* b)
{
	return std::wcscmp(a, b) == 0;
}

// The scene element counts here even below the top level, so that a nested one reaches
// createNode() and is logged as misplaced there.
bool isNodeElement(const wchar_t* name)
{
	return same(name, scenefile::kNode) || same(name, scenefile::kScene);
}

// Releases a counted object at the end of a scope.
template <class T>
struct SDropper
{
	T* Object;
	~SDropper() { Object->drop(); }
};

// Keeps an element on the list of open elements while it is read.
struct SOpenElement
{
	SOpenElement(std::vector<core::stringw>& open, const wchar_t* name) : Open(open) { Open.emplace_back(name); }
	~SOpenElement() { Open.pop_back(); }
	std::vector<core::stringw>& Open;
};

} // namespace

CSceneFileReader::CSceneFileReader(CSceneManager* manager, Reader* reader, ISceneUserDataSerializer* userData)
	: Manager(manager), XML(reader), UserData(userData)
{
}

bool CSceneFileReader::read()
{
	while (next())
	{
		if (nodeType() == io::EXNT_ELEMENT)
			readNodeElement(nullptr, 0);
	}
	return FoundScene;
}

void CSceneFileReader::readNodeElement(ISceneNode* parent, int depth)
{
	// Copied, because the name is still needed for the closing tag after next() has moved the
	// reader on.
	const core::stringw element = nodeName();
	// Top-level elements have depth 0, so 255 is the deepest level read. skipElement() counts
	// levels instead of recursing, so the rest of the subtree costs no stack.
	if (depth >= kMaxDepth)
	{
		os::Printer::log("Skipped an element nested too deeply in lumora scene file", core::narrowString(element.c_str()).c_str(),
						 ELL_WARNING);
		skipElement();
		return;
	}
	if (depth == 0 && !same(element.c_str(), scenefile::kScene))
		os::Printer::log("Found unknown element in lumora scene file", core::narrowString(element.c_str()).c_str(),
						 ELL_INFORMATION);

	ISceneNode* node = createNode(parent, element);
	// Only an element with a parent node is skipped here. An unknown top-level element is walked
	// with a null node, so a scene element directly inside it still gets a null parent and becomes
	// the root.
	if (node == nullptr && parent != nullptr)
	{
		// Without a node its children have no parent to go under: the subtree goes with it.
		skipElement();
		return;
	}
	// Entered only now because skipElement() above makes its own entry for the same element.
	const SOpenElement open(Open, element.c_str());

	bool closed = false;
	while (!closed && next())
	{
		const wchar_t* name = nodeName();
		if (nodeType() == io::EXNT_ELEMENT_END)
		{
			// In the second case the tag has been pushed back: this element ends here, and the
			// caller's following next() sees the same tag again.
			closed = same(name, element.c_str()) || closesOuterElement();
			if (!closed)
				os::Printer::log("Ignored a closing tag without its element in lumora scene file",
								 core::narrowString(name).c_str(), ELL_WARNING);
		}
		else if (nodeType() != io::EXNT_ELEMENT)
			continue;
		else if (same(name, scenefile::kAttributes))
			readAttributes(node);
		else if (same(name, scenefile::kMaterials))
			readSection(node, scenefile::kMaterials);
		else if (same(name, scenefile::kAnimators))
			readSection(node, scenefile::kAnimators);
		else if (same(name, scenefile::kUserData))
			readSection(node, scenefile::kUserData);
		else if (isNodeElement(name))
			readNodeElement(node, depth + 1);
		else
		{
			os::Printer::log("Found unknown element in lumora scene file", core::narrowString(name).c_str(), ELL_INFORMATION);
			skipElement();
		}
	}
	if (!closed)
		reportEndInside(element.c_str());
	// Runs after the whole content is read, so children are reported before their parent and the
	// node already has its attributes and animators. A file that ends early still gets this call.
	if (node != nullptr && UserData != nullptr)
		UserData->onNodeLoaded(node);
}

ISceneNode* CSceneFileReader::createNode(ISceneNode* parent, const core::stringw& element)
{
	if (parent == nullptr)
	{
		if (!same(element.c_str(), scenefile::kScene))
			return nullptr;
		FoundScene = true;
		return Manager->getRootSceneNode();
	}
	if (!same(element.c_str(), scenefile::kNode))
	{
		// Returning null with a parent present makes readNodeElement() skip the whole subtree.
		os::Printer::log("Found misplaced element in lumora scene file", core::narrowString(element.c_str()).c_str(),
						 ELL_INFORMATION);
		return nullptr;
	}
	const core::stringc type = core::narrowString(XML->getAttributeValueOrEmpty(scenefile::kType));
	ISceneNode* node = Manager->addSceneNode(type.c_str(), parent);
	if (node == nullptr)
		os::Printer::log("Could not create scene node of unknown type", type.c_str(), ELL_INFORMATION);
	return node;
}

void CSceneFileReader::readAttributes(ISceneNode* node)
{
	// The block is read even without a node, since the reader has to get past it either way.
	io::IAttributes* bag = scenefile::createBag(Manager);
	SDropper<io::IAttributes> release{bag};
	readBlock(bag);
	if (node == nullptr)
		return;
	// The check only logs; the node still receives the whole bag, mismatched entries included.
	checkTypes(node, bag, "node");
	node->deserializeAttributes(bag, nullptr);
}

void CSceneFileReader::readSection(ISceneNode* node, const wchar_t* section)
{
	const SOpenElement open(Open, section);
	while (next())
	{
		const wchar_t* name = nodeName();
		if (nodeType() == io::EXNT_ELEMENT_END)
		{
			if (same(name, section) || closesOuterElement())
				return;
		}
		else if (nodeType() != io::EXNT_ELEMENT)
			continue;
		else if (same(name, scenefile::kAttributes))
		{
			// A fresh bag per block keeps one animator's values out of the next. A block cut short
			// by an outer closing tag or the end of the file is still used with what it had
			// gathered.
			io::IAttributes* bag = scenefile::createBag(Manager);
			SDropper<io::IAttributes> release{bag};
			readBlock(bag);
			readSectionBlock(node, section, bag);
		}
		else
		{
			os::Printer::log("Found unknown element in lumora scene file", core::narrowString(name).c_str(), ELL_INFORMATION);
			skipElement();
		}
	}
	reportEndInside(section);
}

void CSceneFileReader::readSectionBlock(ISceneNode* node, const wchar_t* section, io::IAttributes* bag)
{
	// Material blocks are not restored.
	if (node == nullptr || same(section, scenefile::kMaterials))
		return;
	if (same(section, scenefile::kUserData))
	{
		if (UserData != nullptr)
			UserData->onUserDataLoaded(node, bag);
		return;
	}
	// The factory is chosen by a string inside the block itself, which the writer puts there ahead
	// of the animator's own attributes. Factories are asked in the order they were added and the
	// first to create an animator ends the search; if none does, the block has no effect.
	const core::stringc type = bag->getString(scenefile::kAnimatorType);
	for (std::uint32_t i = 0; i < Manager->getRegisteredSceneNodeAnimatorFactoryCount(); ++i)
	{
		ISceneNodeAnimator* animator = Manager->getSceneNodeAnimatorFactory(i)->createSceneNodeAnimator(type.c_str(), node);
		if (animator == nullptr)
			continue;
		checkTypes(animator, bag, "animator");
		animator->deserializeAttributes(bag, nullptr);
		animator->drop();
		return;
	}
}

void CSceneFileReader::readBlock(io::IAttributes* bag)
{
	bag->clear();
	io::CXMLAttributesReader attributes(XML, false, scenefile::kAttributes);
	const SOpenElement open(Open, scenefile::kAttributes);
	// Counts the groups this block has opened, so that the bag is popped only for those. With one
	// group opened, its closing tag takes the count from 1 to 0 and pops; a second one finds 0 and
	// pops nothing.
	int groups = 0;
	while (next())
	{
		const wchar_t* name = nodeName();
		if (nodeType() == io::EXNT_ELEMENT)
		{
			if (same(name, scenefile::kAttributes))
				continue;
			groups += same(name, L"group");
			attributes.readAttributeFromXML(bag);
		}
		else if (nodeType() == io::EXNT_ELEMENT_END)
		{
			// Leaves the loop rather than the method, so that the pops for unclosed groups below
			// still run.
			if (same(name, scenefile::kAttributes))
				break;
			if (same(name, L"group") && groups > 0)
			{
				bag->pop();
				--groups;
			}
			else if (closesOuterElement())
				break;
		}
	}
	// Groups left open leave the bag's root current, as a whole block would.
	for (; groups > 0; --groups)
		bag->pop();
}

void CSceneFileReader::skipElement()
{
	const core::stringw element = nodeName();
	const SOpenElement open(Open, element.c_str());
	int depth = 1;
	while (next())
	{
		if (nodeType() == io::EXNT_ELEMENT)
			++depth;
		else if (nodeType() == io::EXNT_ELEMENT_END)
		{
			// Names matter only at depth 1; deeper tags are just counted. Skipping "foo" in
			// <node><foo><bar></foo></node>, depth goes 1, 2, 1, and then the tag closing "node"
			// is handed back instead of being swallowed.
			if (depth == 1 && !same(nodeName(), element.c_str()) && closesOuterElement())
				return;
			if (--depth == 0)
				return;
		}
	}
	reportEndInside(element.c_str());
}

void CSceneFileReader::checkTypes(const io::IAttributeExchangingObject* object, io::IAttributes* in, const char* what)
{
	// The object's own output serves as the table of expected types. Names it does not write have
	// nothing to compare with and are passed over silently.
	io::IAttributes* own = scenefile::createBag(Manager);
	SDropper<io::IAttributes> release{own};
	object->serializeAttributes(own, nullptr);
	for (std::int32_t i = 0; i < in->getAttributeCount(); ++i)
	{
		const char* name = in->getAttributeName(i);
		const std::int32_t expected = own->findAttribute(name);
		if (expected < 0 || own->getAttributeType(expected) == in->getAttributeType(i))
			continue;
		os::Printer::logf(ELL_WARNING, "Lumora scene file gives %s attribute \"%s\" as %s where it is %s; the %s may ignore it",
						  what, name, core::narrowString(in->getAttributeTypeString(i)).c_str(),
						  core::narrowString(own->getAttributeTypeString(expected)).c_str(), what);
	}
}

bool CSceneFileReader::next()
{
	// The replay does not touch XML, which still stands on the pushed tag. HasPushedEnd means the
	// tag is waiting, UsingPushedEnd that it is the current one; the next call clears the latter
	// and reads on.
	if (HasPushedEnd)
	{
		HasPushedEnd = false;
		UsingPushedEnd = true;
		return true;
	}
	UsingPushedEnd = false;
	return XML->read();
}

io::E_XML_NODE_TYPE CSceneFileReader::nodeType() const
{
	return UsingPushedEnd ? io::EXNT_ELEMENT_END : XML->getNodeType();
}

const wchar_t* CSceneFileReader::nodeName() const
{
	return UsingPushedEnd ? PushedEnd.c_str() : XML->getNodeName();
}

bool CSceneFileReader::closesOuterElement()
{
	// The element being read is the last open one; only an element around it can be closed early.
	if (Open.empty())
		return false;
	// Copied first, because during a replay nodeName() points into PushedEnd, which is assigned
	// below.
	const core::stringw closing = nodeName();
	// The search starts at the second last entry: with zid_scene, node, animators open, i is first
	// 1, then 0. With a single open element the body never runs.
	for (std::size_t i = Open.size() - 1; i-- > 0;)
	{
		if (Open[i] != closing)
			continue;
		os::Printer::logf(ELL_WARNING, "Lumora scene file closes \"%s\" inside an unclosed \"%s\"",
						  core::narrowString(closing.c_str()).c_str(), core::narrowString(Open.back().c_str()).c_str());
		PushedEnd = closing;
		HasPushedEnd = true;
		return true;
	}
	return false;
}

void CSceneFileReader::reportEndInside(const wchar_t* element)
{
	// At the end of the file every open level fails in turn as the recursion unwinds. The
	// innermost level that reports comes first, and the flag silences those around it.
	if (ReportedEnd)
		return;
	ReportedEnd = true;
	os::Printer::log("Lumora scene file ends inside an element", core::narrowString(element).c_str(), ELL_WARNING);
}

} // namespace scene
} // namespace lumora
