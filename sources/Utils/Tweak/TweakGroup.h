#ifndef UTILS_TWEAK_TWEAKGROUP_H
#define UTILS_TWEAK_TWEAKGROUP_H

#include <map>
#include <string>
#include <vector>

#include "Utils/Tweak/TweakNode.h"
#include "Utils/Tweak/TweakVar.h"

namespace lumora
{
class IDevice;
namespace io
{
class IWriteFile;
class IXMLWriter;
}
}

//! A named set of debug tweaks: each names a process global with a type, a range text and a
//! description, and the group can write them all, with their current values, as an engine XML
//! attribute document. Reading and writing a tweak never goes through the group.
class TweakGroup
{
public:
	//! An empty group (no name yet) whose root section receives new names. The device is kept, unused.
	explicit TweakGroup(lumora::IDevice* device);
	virtual ~TweakGroup();

	TweakGroup(const TweakGroup&) = delete;
	TweakGroup& operator=(const TweakGroup&) = delete;

	//! The group's name ("globals", "Player", ...).
	virtual const char* GetName() const;
	//! Kept for the interface: a list that stays empty.
	virtual std::vector<void*>* GetEntries();
	//! The variables as an attribute document (header, "attributes", one element per variable).
	virtual void WriteXML(lumora::io::IWriteFile* file);
	//! Called after the variable of that name has changed; nothing here.
	virtual void OnValueChanged(const std::string& name);

	void AddInt(const char* name, int* value);
	void AddFloat(const char* name, float* value);
	void AddBool(const char* name, bool* value);
	void AddString(const char* name, std::string* value);

	//! Appends the name to the current section unless the group already has it (a name keeps
	//! the place of its first registration).
	void AddToOrder(const char* name);
	//! The record of that name, made (type 30, no value) when absent.
	TweakVar& GetOrCreateVar(const char* name);
	//! Replaces the texts of a known name; nothing for an unknown one.
	void SetRangeAndDescription(const char* name, const char* range, const char* description);

	//! The record of a name, or null.
	const TweakVar* FindVar(const std::string& name) const;
	//! The root section.
	const TweakNode& GetRoot() const { return Root; }

protected:
	// Registration common to the four typed adds: order, record, then type and pointer.
	void Register(const char* name, int type, void* value);
	void SetName(const char* name) { Name = name; }

private:
	void WriteNode(const TweakNode& node, lumora::io::IXMLWriter* writer, bool withGroupElement);

	std::map<std::string, TweakVar> Vars;
	TweakNode Root;
	TweakNode* Current;
	std::string Name;
	[[maybe_unused]] lumora::IDevice* Device;
	std::vector<void*> Entries;
};

#endif
