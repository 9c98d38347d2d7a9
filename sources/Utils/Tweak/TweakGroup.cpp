/*
 * Keeps a table of named variables by address and type, and writes their current values as XML.
 * Two structures work together: Vars maps a name to its variable, and the tree of nodes under Root
 * holds the names in registration order. WriteXML() walks the tree, looks each name up in the
 * table and formats the value through a scratch attribute object. Registered variables must stay
 * alive as long as the group may be written.
 */
#include "Utils/Tweak/TweakGroup.h"

#include <cstdint>
#include <cstring>

#include "lumora/core/TextConversions.h"
#include "lumora/io/CXMLWriter.h"
#include "lumora/io/attributes/CBoolAttribute.h"
#include "lumora/io/attributes/CColorAttributes.h"
#include "lumora/io/attributes/CFloatAttribute.h"
#include "lumora/io/attributes/CIntAttribute.h"
#include "lumora/io/attributes/CStringAttribute.h"
#include "lumora/io/attributes/CVectorAttributes.h"

using namespace lumora;

namespace
{

// One scratch value object per tweak type, so writing never makes one per variable.
struct SScratchAttributes
{
	// Indexed by the type number; a slot left null marks a type that load() refuses.
	io::IAttribute* byType[10] = {};

	SScratchAttributes()
	{
		byType[io::EAT_INT] = new io::CIntAttribute("", 0, false);
		byType[io::EAT_FLOAT] = new io::CFloatAttribute("", 0.0f, false);
		byType[io::EAT_STRING] = new io::CStringAttribute("", "", false);
		byType[io::EAT_BOOL] = new io::CBoolAttribute("", false, false);
		byType[io::EAT_COLOR] = new io::CColorAttribute("", video::SColor(0), false);
		byType[io::EAT_COLORF] = new io::CColorfAttribute("", video::SColorf(), false);
		byType[io::EAT_VECTOR2D] = new io::CVector2DAttribute("", core::vector2d<float>(0, 0), false);
		byType[io::EAT_VECTOR3D] = new io::CVector3DAttribute("", core::vector3d<float>(0, 0, 0), false);
		byType[io::EAT_VECTOR4D] = new io::CVector4DAttribute("", core::vector4d<float>(0, 0, 0, 0), false);
	}
	~SScratchAttributes()
	{
		for (io::IAttribute* attribute : byType)
			if (attribute)
				attribute->drop();
	}

	// The object of the variable's type holding its current value, or null for a type not written.
	io::IAttribute* load(const TweakVar& var)
	{
		// The range test comes first because the type is used as an index right after it.
		if (var.type < 0 || var.type >= 10 || !byType[var.type] || !var.value)
			return nullptr;
		// The returned object is shared: the next load of the same type overwrites it, and the
		// caller must not drop it.
		io::IAttribute* attribute = byType[var.type];
		const float* floats = static_cast<const float*>(var.value);
		switch (var.type)
		{
		case io::EAT_INT: attribute->setInt(*static_cast<const int*>(var.value)); break;
		case io::EAT_FLOAT: attribute->setFloat(*floats); break;
		case io::EAT_STRING: attribute->setString(static_cast<const std::string*>(var.value)->c_str()); break;
		// Reading the raw byte makes any non-zero value count as true.
		case io::EAT_BOOL: attribute->setBool(*static_cast<const unsigned char*>(var.value) != 0); break;
		case io::EAT_COLOR:
		{
			// Copying the four bytes avoids reading the colour object through a pointer of another
			// type.
			std::uint32_t word;
			std::memcpy(&word, var.value, sizeof(word));
			attribute->setColor(video::SColor(word));
			break;
		}
		case io::EAT_COLORF: attribute->setColorf(video::SColorf(floats[0], floats[1], floats[2], floats[3])); break;
		case io::EAT_VECTOR2D: attribute->setVector2d(core::vector2d<float>(floats[0], floats[1])); break;
		case io::EAT_VECTOR3D: attribute->setVector3d(core::vector3d<float>(floats[0], floats[1], floats[2])); break;
		case io::EAT_VECTOR4D: attribute->setVector4d(core::vector4d<float>(floats[0], floats[1], floats[2], floats[3])); break;
		}
		return attribute;
	}
};

} // namespace

TweakGroup::TweakGroup(IDevice* device)
	: Current(&Root), Device(device)
{
}

TweakGroup::~TweakGroup() = default;

const char* TweakGroup::GetName() const
{
	return Name.c_str();
}

std::vector<void*>* TweakGroup::GetEntries()
{
	return &Entries;
}

void TweakGroup::OnValueChanged(const std::string&)
{
}

// Must run before the variable is created: once the name is in Vars it is taken as already listed.
// A name registered twice thus keeps its first place and is written once.
void TweakGroup::AddToOrder(const char* name)
{
	if (Vars.find(name) == Vars.end())
		Current->names.push_back(name);
}

TweakVar& TweakGroup::GetOrCreateVar(const char* name)
{
	return Vars[name];
}

// Registering a known name points it at the new variable and clears its range and description, so
// those are set afterwards.
void TweakGroup::Register(const char* name, int type, void* value)
{
	AddToOrder(name);
	TweakVar& var = GetOrCreateVar(name);
	var.type = type;
	var.value = value;
	var.range.clear();
	var.description.clear();
}

void TweakGroup::AddInt(const char* name, int* value)
{
	Register(name, io::EAT_INT, value);
}

void TweakGroup::AddFloat(const char* name, float* value)
{
	Register(name, io::EAT_FLOAT, value);
}

void TweakGroup::AddBool(const char* name, bool* value)
{
	Register(name, io::EAT_BOOL, value);
}

void TweakGroup::AddString(const char* name, std::string* value)
{
	Register(name, io::EAT_STRING, value);
}

// The range is kept as text, such as "[0, 4096]", for the written file; it does not limit the
// variable here.
void TweakGroup::SetRangeAndDescription(const char* name, const char* range, const char* description)
{
	auto found = Vars.find(name);
	if (found == Vars.end())
		return;
	found->second.range = range ? range : "";
	found->second.description = description ? description : "";
}

const TweakVar* TweakGroup::FindVar(const std::string& name) const
{
	auto found = Vars.find(name);
	return found == Vars.end() ? nullptr : &found->second;
}

void TweakGroup::WriteXML(io::IWriteFile* file)
{
	io::CXMLWriter* writer = new io::CXMLWriter(file);
	writer->writeXMLHeader();
	writer->writeElement(L"attributes", false);
	writer->writeLineBreak();
	// Root gets no group element, so its variables stand directly inside "attributes".
	WriteNode(Root, writer, false);
	writer->writeClosingTag(L"attributes");
	writer->writeLineBreak();
	writer->drop();
}

// Writes the node's own variables first, then each child inside a "group" element. An int of 4000
// registered as "transitionTimeInMs" becomes one element with that name and the value 4000.
void TweakGroup::WriteNode(const TweakNode& node, io::IXMLWriter* writer, bool withGroupElement)
{
	if (withGroupElement)
	{
		writer->writeElement(L"group", false, L"name", core::widenString(node.name.c_str()).c_str());
		writer->writeLineBreak();
	}

	// Each recursion level builds its own set, released when that call returns.
	SScratchAttributes scratch;
	for (const std::string& name : node.names)
	{
		const TweakVar* var = FindVar(name);
		if (!var)
			continue;
		io::IAttribute* attribute = scratch.load(*var);
		if (!attribute)
			continue;
		// All variables of a section stand on one line: no line break between them.
		writer->writeElement(attribute->getTypeString(), true,
			L"name", core::widenString(name.c_str()).c_str(),
			L"value", attribute->getStringW().c_str(),
			L"range", core::widenString(var->range.c_str()).c_str(),
			L"desc", core::widenString(var->description.c_str()).c_str());
	}

	for (const TweakNode& child : node.children)
		WriteNode(child, writer, true);

	if (withGroupElement)
	{
		writer->writeClosingTag(L"group");
		writer->writeLineBreak();
	}
}
