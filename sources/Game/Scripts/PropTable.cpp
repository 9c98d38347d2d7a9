/*
 * Loads a prop list into one block of entries and hangs a prop's scene node on a character on
 * request. Loading clears the old table, checks the declared count, then reads record after
 * record, building each scene and copying the node names, because the shared record gives up its
 * strings on the next read. Attaching hands the character a pointer into the entry block, so props
 * have to be detached before the table is cleared or loaded again.
 */
#include "Game/Scripts/PropTable.h"

#include <cstring>
#include <new>

#include "Game/Characters/Character.h"
#include "Game/Scripts/PropRecord.h"
#include "IO/FileSystem/FileSystemBase.h"
#include "lumora/collada/CColladaDatabase.h"
#include "lumora/collada/CColladaFactory.h"
#include "lumora/collada/CRootSceneNode.h"
#include "lumora/io/CMissingDataFile.h"
#include "lumora/os/Printer.h"
#include "memory/TrackedAllocator.h"

namespace
{
constexpr const char* kPropTableTag = "sources/Game/Scripts/PropTable.cpp";
// Three string lengths: the least a prop record takes in the file.
constexpr int kMinPropRecordBytes = 12;

char* copyPropName(const SRecordString& s, int line)
{
	// One byte more than the length holds the terminator. An empty string still gets a block, so
	// null means that the allocation failed.
	char* copy = static_cast<char*>(MemAlloc(std::uint32_t(s.length) + 1, kPropTableTag, line, EMK_ARRAY));
	if (copy == nullptr)
		return nullptr;
	if (s.length > 0)
		std::memcpy(copy, s.text, std::size_t(s.length));
	copy[s.length] = '\0';
	return copy;
}
} // namespace

PropTable::~PropTable()
{
	clear();
}

lumora::collada::CColladaFactory* PropTable::getFactory()
{
	static lumora::collada::CColladaFactory factory;
	return &factory;
}

void PropTable::clear()
{
	for (int i = count; i > 0; --i)
	{
		SPropEntry& e = entries[i - 1];
		if (e.scene != nullptr)
			e.scene->drop();
		if (e.characterNode != nullptr)
			MemFree(e.characterNode, EMK_ARRAY);
		if (e.propNode != nullptr)
			MemFree(e.propNode, EMK_ARRAY);
		// The entries were built by placement new inside a raw block, so their destructors have to
		// be called by hand before the block is freed.
		e.~SPropEntry();
	}
	if (entries != nullptr)
		MemFree(entries, EMK_ARRAY);
	entries = nullptr;
	count = 0;
}

bool PropTable::load(lumora::video::IVideoDriver* driver, const char* fileName)
{
	clear();
	FileSystemBase* fs = FileSystemBase::GetInstance();
	FileSystemBase localFs;
	// Without a shared file system the local one opens the file; it lives until the function
	// returns.
	if (fs == nullptr)
		fs = &localFs;
	FileSystemBase::File* file = fs->Open(fileName);
	if (file == nullptr || !file->IsOpen())
	{
		fs->Close(file);
		if (!lumora::io::CMissingDataFile::report(fileName, "PropTable", "no props"))
			lumora::os::Printer::logf(lumora::ELL_ERROR, "PropTable: %s cannot be opened", fileName);
		return false;
	}

	CRecordReader in(*file, fileName);
	std::int32_t declared = 0;
	in.readInt32(declared);
	// A record takes at least 12 bytes, so 100 props need 1200 bytes left. The 64-bit product
	// cannot overflow, and passing this test bounds the allocation below by the file's size.
	if (!in.failed() && (declared < 0 || std::int64_t(declared) * kMinPropRecordBytes > in.bytesLeft()))
		in.fail("the prop count is negative or larger than the file can hold");
	if (in.failed() || declared == 0)
	{
		fs->Close(file);
		// A declared count of 0 is a valid empty table and answers true; a failed reader answers
		// false.
		return !in.failed();
	}

	entries = static_cast<SPropEntry*>(MemAlloc(std::uint32_t(declared) * sizeof(SPropEntry), kPropTableTag, __LINE__, EMK_ARRAY));
	if (entries == nullptr)
	{
		fs->Close(file);
		lumora::os::Printer::logf(lumora::ELL_ERROR, "PropTable: %s: no memory for %d props", fileName, declared);
		return false;
	}
	// Constructing all entries first means that the cleanup after an early stop can destroy the
	// unfilled ones like the others.
	for (int i = 0; i < declared; ++i)
		new (entries + i) SPropEntry();

	PropRecord record;
	int built = 0;
	for (; built < declared; ++built)
	{
		if (!record.read(in))
		{
			lumora::os::Printer::logf(lumora::ELL_ERROR, "PropTable: %s: prop %d is damaged; the table keeps %d", fileName, built, built);
			break;
		}
		SPropEntry& e = entries[built];
		e.scene = lumora::collada::CColladaDatabase::constructScene(driver, record.sceneFile.text, getFactory());
		if (e.scene == nullptr)
			lumora::os::Printer::logf(lumora::ELL_ERROR, "PropTable: %s: prop %d: scene %s cannot be built", fileName, built, record.sceneFile.text);
		e.characterNode = copyPropName(record.characterNode, __LINE__);
		e.propNode = copyPropName(record.propNode, __LINE__);
		// Taken from the entry's copies and not from the record, whose strings are replaced by the
		// next read.
		e.attachment.parentName = e.characterNode;
		e.attachment.nodeName = e.propNode;
		e.attachment.model = e.scene;
	}
	// Entries past a damaged record were never filled: they go now, so the count is what was read.
	for (int i = declared; i > built; --i)
		entries[i - 1].~SPropEntry();
	// With 5 declared and record 3 damaged, entries 4 and 3 have just been destroyed and entries 0
	// to 2 stay usable.
	count = built;
	fs->Close(file);
	return built == declared;
}

SPropEntry* PropTable::getProp(int index)
{
	if (index < 0 || index >= count)
		return nullptr;
	return &entries[index];
}

bool PropTable::attach(Character& character, int index)
{
	if (index < 0)
	{
		detach(character);
		return true;
	}
	SPropEntry* e = getProp(index);
	if (e == nullptr || e->scene == nullptr)
	{
		lumora::os::Printer::logf(lumora::ELL_WARNING, "PropTable: prop %d %s; nothing attached", index,
			e == nullptr ? "is not in the table" : "has no scene");
		return false;
	}
	// An empty name names no node (the nameless root would match it).
	if (e->characterNode == nullptr || e->propNode == nullptr || e->characterNode[0] == '\0' || e->propNode[0] == '\0')
	{
		lumora::os::Printer::logf(lumora::ELL_WARNING, "PropTable: prop %d names no node; nothing attached", index);
		return false;
	}
	// A character holds one prop: the one it held goes back to its own scene first.
	if (character.attachment != nullptr && character.attachment != &e->attachment)
		detach(character);
	character.attachNodeTo(&e->attachment);
	// Success is read from the character's own pointer: it must now refer to this entry.
	return character.attachment == &e->attachment;
}

void PropTable::detach(Character& character)
{
	character.detachAttachedNode();
}
