#include "Game/Persistence/Persistence.h"

#include <cstdio>
#include <functional>
#include <string>
#include <string_view>

#include "Game/HUD/CHudManager.h"
#include "Game/Player/Player.h"
#include "Game/Persistence/AmmoField.h"
#include "Game/Persistence/IndexedIntField.h"
#include "Game/Persistence/IntField.h"
#include "Game/Persistence/SaveFieldTable.h"
#include "Game/Persistence/SaveProgressLink.h"
#include "Game/Persistence/SaveRecord.h"
#include "Game/Persistence/StringField.h"
#include "Game/Persistence/Vec3Field.h"
#include "Game/Persistence/WeaponField.h"
#include "Game/Scripts/Script.h"
#include "Game/Scripts/ScriptManager.h"
#include "Game/Story/StoryManager.h"
#include "Game/World/LevelObject.h"
#include "Game/Weapon/Weapon.h"
#include "Game/Weapon/WeaponManager.h"
#include "Game/World/CollectibleRegistry.h"
#include "Game/World/Collectible.h"
#include "IO/DataStream/BufferStream.h"
#include "IO/DataStream/EndianStream.h"
#include "IO/DataStream/FileStream.h"
#include "Game/Scripts/MissionManager.h"
#include "lumora/os/Printer.h"

// Defined in PersistenceApply.cpp.
void applySaveRecords(const std::vector<SSaveRecord>& records, bool inGame);

namespace persistence
{
//! A save larger than this is not a save of this game.
constexpr int kMaxFileBytes = 4 * 1024 * 1024;
constexpr int kModeRead = FileStream::kModeRead | FileStream::kModeHome;
constexpr int kModeWrite = FileStream::kModeCreate | FileStream::kModeHome;

int saveRequests = 0;
int savesWritten = 0;
int savesFailed = 0;
int loadCount = 0;
int lastSaveBytes = 0;
int lastLoadResult = -1;
bool applying = false;
bool deferredSave = false;
//! The damaged file already reported this run (its length), so the second load says nothing new.
std::string reportedDamage;

bool worldLoaded()
{
	return isInGame();
}

//! Writes one field to the scratch stream and its bytes on to the file.
class FieldWriter
{
public:
	FieldWriter(FieldSerializer& serializer, FileStream& file) : serializer(serializer), file(file)
	{
		serializer.setStream(&endian);
	}
	FieldWriter(const FieldWriter&) = delete;
	FieldWriter& operator=(const FieldWriter&) = delete;
	~FieldWriter() { serializer.setStream(nullptr); }

	void put(SaveField& field)
	{
		scratch.Open(BufferStream::kModeWrite, 0, nullptr);
		const bool encoded = serializer.writeField(field);
		const int length = scratch.GetLength();
		const bool written = file.Write(scratch.GetBuffer(), length) == length;
		ok = ok && encoded && written;
		bytes += length;
		serializer.countField();
	}
	void putInt(std::int32_t tag, std::int32_t value)
	{
		IntField field(tag);
		field.value = value;
		put(field);
	}
	void putIndexed(std::int32_t tag, std::int32_t index, std::int32_t value)
	{
		IndexedIntField field(tag);
		field.index = index;
		field.value = value;
		put(field);
	}

	bool ok = true;
	int bytes = 0;

private:
	FieldSerializer& serializer;
	FileStream& file;
	// Opened before the typed stream is made over it, which takes its open state.
	BufferStream scratch{BufferStream::kModeWrite, 0, nullptr};
	EndianStream endian{scratch, 0};
};

void writeFields(FieldWriter& out)
{
	Player* player = Player::currentPlayer;
	out.putInt(savetable::kVersion, Persistence::kFormatVersion);
	out.putInt(savetable::kCash, player != nullptr ? player->getMoney() : 0);
	out.putIndexed(savetable::kArmour, 0, player != nullptr ? player->armour : 0);
	Vec3Field position(savetable::kPosition);
	if (player != nullptr)
	{
		// A driver's own position stays where he got in: the vehicle's is where he is.
		const LevelObject* vehicle = player->getVehicle();
		const lumora::core::vector3df at = vehicle != nullptr ? vehicle->getPosition() : player->getPosition();
		position.x = at.X;
		position.y = at.Y;
		position.z = at.Z;
	}
	out.put(position);
	out.putInt(savetable::kFlagTags[Persistence::ESF_TCON], Persistence::getFlag(Persistence::ESF_TCON));
	out.putInt(savetable::kFlagTags[Persistence::ESF_TWAN], Persistence::getFlag(Persistence::ESF_TWAN));
	for (int i = 0; i < saveprogress::statCount(); ++i)
		out.putIndexed(savetable::kStat, i, saveprogress::statValue(i));
	for (const Persistence::E_SAVE_FLAG flag : {Persistence::ESF_CDIE, Persistence::ESF_CBUS, Persistence::ESF_CFAL})
		out.putInt(savetable::kFlagTags[flag], Persistence::getFlag(flag));
	out.putInt(savetable::kOutfit, player != nullptr ? player->getOutfit() : 0);
	out.putInt(savetable::kLimit, 0);
	for (const Persistence::E_SAVE_FLAG flag : {Persistence::ESF_TWEP, Persistence::ESF_TSAV, Persistence::ESF_TCAM,
												Persistence::ESF_TSNI, Persistence::ESF_TMOT, Persistence::ESF_THEL})
		out.putInt(savetable::kFlagTags[flag], Persistence::getFlag(flag));

	ScriptManager* scripts = ScriptManager::getInstance();
	if (StoryManager* story = StoryManager::peekInstance())
	{
		const std::uint32_t* masks = story->getMissionManager().getMissionMasks();
		const int chapters = std::min(scripts != nullptr ? scripts->getChapterCount() : 0, Persistence::kMaskCount);
		for (int i = 0; i < chapters; ++i)
			out.putIndexed(savetable::kMask, i, static_cast<std::int32_t>(masks[i]));
	}
	if (scripts != nullptr)
		for (int i = 0; i < static_cast<int>(scripts->bankScripts[0].size()); ++i)
		{
			const Script* script = scripts->getBankScript(0, i);
			if (script != nullptr && script->getState() != 0 && script->getChainedScript() == nullptr)
				out.putIndexed(savetable::kRunningScript, i, script->getOwnerOutfit());
		}
	const std::vector<std::int32_t>& indices = Persistence::recordedVariableIndices();
	const std::vector<std::int32_t>& values = Persistence::recordedVariableValues();
	for (std::size_t i = 0; i < indices.size() && i < values.size(); ++i)
		out.putIndexed(savetable::kVariable, indices[i], values[i]);

	WeaponInventory* inventory = player != nullptr ? player->getInventory() : nullptr;
	for (int type = 0; type < Persistence::kAmmoTypes; ++type)
	{
		AmmoField ammo(savetable::kAmmo);
		ammo.type = type;
		ammo.count = inventory != nullptr ? WeaponManager::getAmmo(type, inventory) : 0;
		out.put(ammo);
	}
	for (int slot = 1; slot < Persistence::kWeaponSlots; ++slot)
	{
		WeaponField field(savetable::kWeapon);
		field.slot = slot;
		if (const Weapon* weapon = inventory != nullptr ? WeaponManager::getWeapon(slot, inventory) : nullptr)
		{
			field.clipSize = weapon->getClipSize();
			field.rounds = weapon->getRoundsInClip();
			field.locked = weapon->isLocked() ? 1 : 0;
		}
		out.put(field);
	}
	for (int i = 0; i < saveprogress::achievementCount(); ++i)
		if (saveprogress::isUnlocked(i))
			out.putInt(savetable::kAchievement, i);
	for (const int kind : {Collectible::kHidden, Collectible::kBadge})
		for (const Collectible* item : collectibleregistry::family(kind))
			out.putInt(kind == Collectible::kHidden ? savetable::kHidden : savetable::kBadge,
					   item->getIndex() * 16 + (item->isCollected() ? 1 : 0));
	out.putInt(savetable::kEnd, -1);
}

//! How reading a save's bytes ended.
enum E_READ_RESULT
{
	ERR_MISSING,
	ERR_DAMAGED,
	ERR_READ,
	ERR_COUNT
};
[[maybe_unused]] const char* const E_READ_RESULTNames[ERR_COUNT] = {"missing", "damaged", "read"};

//! The whole file in memory. A missing file is quiet; an empty, too large or unreadable one is
//! named in one line and damaged.
E_READ_RESULT readWholeFile(const char* fileName, std::vector<unsigned char>& bytes)
{
	FileStream file;
	if (!file.Open(fileName, kModeRead))
	{
		lumora::os::Printer::logf(lumora::ELL_INFORMATION, "%s: no save to load", fileName);
		return ERR_MISSING;
	}
	const int size = file.GetSize();
	if (size <= 0 || size > kMaxFileBytes)
	{
		lumora::os::Printer::logf(lumora::ELL_WARNING, "%s: %d bytes is not a save: not loaded, kept aside as %s",
								  fileName, size, Persistence::getDamagedFileName());
		file.Close();
		return ERR_DAMAGED;
	}
	bytes.resize(static_cast<std::size_t>(size));
	const int got = file.Read(bytes.data(), size);
	file.Close();
	if (got != size)
	{
		lumora::os::Printer::logf(lumora::ELL_WARNING, "%s: read %d of %d bytes: not loaded, kept aside as %s", fileName,
								  got, size, Persistence::getDamagedFileName());
		return ERR_DAMAGED;
	}
	return ERR_READ;
}

//! Copies the save as it is beside it, so the next save does not take the only copy of it. Read
//! again in pieces: the bytes may not have been read whole.
void keepDamaged(const char* fileName)
{
	const std::string aside = std::string(fileName) + ".damaged";
	FileStream in;
	if (!in.Open(fileName, kModeRead))
		return;
	FileStream out;
	if (!out.Open(aside.c_str(), kModeWrite))
	{
		in.Close();
		return;
	}
	unsigned char chunk[4096];
	bool ok = true;
	for (int got = in.Read(chunk, sizeof(chunk)); got > 0 && ok; got = in.Read(chunk, sizeof(chunk)))
		ok = out.Write(chunk, got) == got;
	in.Close();
	if (out.Close() != 0 || !ok)
		lumora::os::Printer::logf(lumora::ELL_WARNING, "%s: the damaged save could not be kept aside", fileName);
}
} // namespace persistence

// ---- the file ----

bool Persistence::saveFileExists()
{
	FileStream file;
	const bool open = file.Open(getSaveFileName(), persistence::kModeRead);
	if (open)
		file.Close();
	return open;
}

bool Persistence::load()
{
	Persistence persistence;
	return persistence.load(getSaveFileName());
}

bool Persistence::save(const char* fileName)
{
	++persistence::saveRequests;
	if (persistence::applying)
	{
		// The load still applies its fields: one save after it, from the whole state.
		persistence::deferredSave = true;
		return true;
	}
	return writeFile(fileName);
}

bool Persistence::writeFile(const char* fileName)
{
	if (!persistence::worldLoaded())
		return false;
	FileStream file;
	if (!file.Open(fileName, persistence::kModeWrite))
	{
		persistence::lastSaveBytes = -1;
		++persistence::savesFailed;
		lumora::os::Printer::logf(lumora::ELL_ERROR, "%s: cannot be written; the previous save stays", fileName);
		return false;
	}
	persistence::FieldWriter out(*this, file);
	persistence::writeFields(out);
	const bool closed = file.Close() == 0;
	if (!out.ok || !closed)
	{
		persistence::lastSaveBytes = -1;
		++persistence::savesFailed;
		lumora::os::Printer::logf(lumora::ELL_ERROR, "%s: the save could not be written whole; the previous save stays",
								  fileName);
		return false;
	}
	persistence::lastSaveBytes = out.bytes;
	++persistence::savesWritten;
	return true;
}

namespace persistence
{
//! What the fields of a save read: the fields read whole, in file order, up to the first fault.
struct SParsedSave
{
	std::vector<SSaveRecord> records;
	//! False after a field cut short or a tag the reader does not know.
	bool result = true;
	//! Why reading stopped early: the fault, or the end without the end field; empty at "ENDX".
	std::string stop;
};

//! Reads field after field until the end field, a fault or a place where no whole header is left.
SParsedSave parse(const std::vector<unsigned char>& bytes, FieldSerializer& serializer)
{
	SParsedSave parsed;
	const int size = static_cast<int>(bytes.size());
	BufferStream buffer(0, size, const_cast<unsigned char*>(bytes.data()));
	EndianStream endian(buffer, 0);
	serializer.setStream(&endian);
	char name[12];
	char text[160];
	for (int number = 1;; ++number)
	{
		const int offset = buffer.Tell();
		SaveField header;
		if (!serializer.peekField(header))
		{
			// A file that ends between fields (or inside the last header) keeps what it holds.
			std::snprintf(text, sizeof(text), "ends at byte %d without its end field: the %d fields before are loaded",
						  size, number - 1);
			parsed.stop = text;
			break;
		}
		SaveField::tagName(header.tag, name);
		SSaveRecord record;
		record.tag = header.tag;
		bool whole = false;
		switch (savetable::kindOf(header.tag))
		{
		case savetable::EFK_INT:
		{
			IntField field;
			whole = serializer.readField(field);
			record.ints[0] = field.value;
			break;
		}
		case savetable::EFK_INDEXED_INT:
		{
			IndexedIntField field;
			whole = serializer.readField(field);
			record.ints[0] = field.index;
			record.ints[1] = field.value;
			break;
		}
		case savetable::EFK_STRING:
		{
			StringField field;
			whole = serializer.readField(field);
			break;
		}
		case savetable::EFK_VEC3:
		{
			Vec3Field field;
			whole = serializer.readField(field);
			record.floats[0] = field.x;
			record.floats[1] = field.y;
			record.floats[2] = field.z;
			break;
		}
		case savetable::EFK_AMMO:
		{
			AmmoField field;
			whole = serializer.readField(field);
			record.ints[0] = field.type;
			record.ints[1] = field.count;
			break;
		}
		case savetable::EFK_WEAPON:
		{
			WeaponField field;
			whole = serializer.readField(field);
			record.ints[0] = field.slot;
			record.ints[1] = field.clipSize;
			record.ints[2] = field.rounds;
			record.locked = field.locked;
			break;
		}
		default:
			std::snprintf(text, sizeof(text), "field %d at byte %d has the unknown tag %s", number, offset, name);
			parsed.stop = text;
			parsed.result = false;
			break;
		}
		if (!parsed.result)
			break;
		if (!whole)
		{
			std::snprintf(text, sizeof(text), "field %d (%s) at byte %d is cut short, the file ends at %d", number, name,
						  offset, size);
			parsed.stop = text;
			parsed.result = false;
			break;
		}
		parsed.records.push_back(record);
		if (record.tag == savetable::kEnd)
			break;
	}
	serializer.setStream(nullptr);
	return parsed;
}

//! Names the way a save stopped once per file and fault, so the second load of a run says nothing new.
void reportStop(const char* fileName, const std::vector<unsigned char>& bytes, const SParsedSave& parsed)
{
	if (parsed.stop.empty())
		return;
	const std::string key = std::string(fileName) + ":" + parsed.stop + ":" +
							std::to_string(std::hash<std::string_view>()(
								std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())));
	if (key == reportedDamage)
		return;
	reportedDamage = key;
	if (parsed.result)
		lumora::os::Printer::logf(lumora::ELL_WARNING, "%s: %s", fileName, parsed.stop.c_str());
	else
		lumora::os::Printer::logf(lumora::ELL_WARNING, "%s: %s: the fields before it are loaded, kept aside as %s",
								  fileName, parsed.stop.c_str(), Persistence::getDamagedFileName());
}
} // namespace persistence

bool Persistence::load(const char* fileName)
{
	++persistence::loadCount;
	persistence::lastLoadResult = 0;
	if (persistence::applying)
		return false;
	std::vector<unsigned char> bytes;
	const persistence::E_READ_RESULT read = persistence::readWholeFile(fileName, bytes);
	if (read != persistence::ERR_READ)
	{
		// Nothing is applied, not even the story reset.
		if (read == persistence::ERR_DAMAGED)
			persistence::keepDamaged(fileName);
		return false;
	}
	// The whole file is in memory before anything applies: a save asked for meanwhile cannot cut it.
	const persistence::SParsedSave parsed = persistence::parse(bytes, *this);
	persistence::reportStop(fileName, bytes, parsed);
	persistence::applying = true;
	applySaveRecords(parsed.records, persistence::worldLoaded());
	saveprogress::dropPending();
	persistence::applying = false;
	// Kept aside before a deferred save can replace it.
	if (!parsed.result)
		persistence::keepDamaged(fileName);
	persistence::lastLoadResult = parsed.result ? 1 : 0;
	if (persistence::deferredSave)
	{
		persistence::deferredSave = false;
		writeFile(fileName);
	}
	return parsed.result;
}

int Persistence::getLastSaveBytes()
{
	return persistence::lastSaveBytes;
}

int Persistence::getSavesWritten()
{
	return persistence::savesWritten;
}

int Persistence::getSavesFailed()
{
	return persistence::savesFailed;
}

int Persistence::getLoadCount()
{
	return persistence::loadCount;
}

int Persistence::getLastLoadResult()
{
	return persistence::lastLoadResult;
}

int Persistence::getSaveRequests()
{
	return persistence::saveRequests;
}

bool Persistence::isApplying()
{
	return persistence::applying;
}
