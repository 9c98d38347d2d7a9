#ifndef GAME_DEV_WORLDTRACE_H
#define GAME_DEV_WORLDTRACE_H

#include <cstdio>
#include <functional>
#include <map>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

class LevelObject;

//! The developer's trace of the world: after each world update, one CSV row "tick,subject,field,value"
//! for every value that changed since that subject's last row. Subjects come from sources (the
//! camera, the objects of the three lists); an object is named by its name, or "#N" with N counted
//! from 1 as the trace first meets it. Both the sources and the fields of an object are a registry,
//! so later parts of the game add their own.
class WorldTrace
{
public:
	//! A subject source: reports its subjects' values with report().
	using Source = void (*)(WorldTrace& trace);
	//! One field of an object: its value as text, given the list it is in (0, 1 or 2).
	using ObjectField = std::string (*)(const LevelObject& object, int list);
	struct SObjectField
	{
		std::string name;
		ObjectField read = nullptr;
	};

	//! With the camera, the object lists and the environment zones as sources and the object fields metatype, category,
	//! list, enabled, shown, model, x, y, z.
	WorldTrace();
	~WorldTrace();
	WorldTrace(const WorldTrace&) = delete;
	WorldTrace& operator=(const WorldTrace&) = delete;

	//! Starts a new trace file with its header line; false with error set when it cannot be written.
	bool open(const std::string& path, std::string& error);
	void close();
	bool isOpen() const { return file != nullptr; }
	//! A number of this opening, new at every open in the process: the sub-traces remember what
	//! they saw per opening, as a trace made later at the same address is another trace.
	std::uint64_t opening() const { return openingNumber; }

	void addSource(Source source) { sources.push_back(source); }
	//! A source run at the end of every frame, after its render, whatever state is on top.
	void addFrameSource(Source source) { frameSources.push_back(source); }
	//! Runs the frame-end sources for this tick and writes the rows of what changed.
	void updateFrame(int tick);
	void addObjectField(const std::string& name, ObjectField read) { objectFields.push_back({name, read}); }
	const std::vector<SObjectField>& getObjectFields() const { return objectFields; }

	//! Runs every source for this tick and writes the rows of what changed.
	void update(int tick);
	//! A subject's value this tick; written when it differs from the subject's last one.
	void report(const std::string& subject, const std::string& field, const std::string& value);
	//! A row this tick whatever the subject's last value (one row per occurrence).
	void write(const std::string& subject, const std::string& field, const std::string& value);
	int getTick() const { return tick; }
	// scripted driving: whether a subject's field has had a row (fields that stay hidden at rest)
	bool hasRow(const std::string& subject, const std::string& field) const
	{
		const auto found = last.find(subject);
		return found != last.end() && found->second.count(field) != 0;
	}
	//! Every registered field of an object in a list.
	void reportObject(const LevelObject& object, int list);
	//! Every object the traces follow with its list: the three object lists in order, then the
	//! current player, who plays out of them (list -1).
	static void forEachObject(const std::function<void(LevelObject& object, int list)>& visit);
	//! The object's subject: its name, else "#N" given on first meeting.
	std::string subjectOf(const LevelObject& object);
	//! The subject an event names: as subjectOf, but an unnamed object met first in an event keeps
	//! no number, since no list shows it (a pooled vehicle deleted at the unload): a kept number
	//! would stay for the rest of the run.
	std::string subjectOfEvent(const LevelObject& object);

	//! At a level's unload: what the trace kept of the level's objects goes with them, so their rows
	//! start afresh in the next level and an unnamed one's number is not given to a later object.
	void forgetLevelObjects();

	//! A coordinate as the trace writes it: two decimals, never "-0.00".
	static std::string coordinate(float value);

private:
	std::uint64_t openingNumber = 0;
	//! An unnamed subject that left the lists is usually destroyed: what the trace kept for it goes.
	void forgetUnnamed(const std::string& subject);
	static void traceCamera(WorldTrace& trace);
	static void traceObjectLists(WorldTrace& trace);
	static void traceLevel(WorldTrace& trace);

	std::FILE* file = nullptr;
	std::string path;
	int tick = 0;
	std::vector<Source> sources;
	std::vector<Source> frameSources;
	std::vector<SObjectField> objectFields;
	// subject -> field -> last value written
	std::unordered_map<std::string, std::map<std::string, std::string>> last;
	// By the object's serial, not its address: the heap may hand a freed object's address to one
	// made in the same update, before the trace sees the first leave, and which address it hands
	// out depends on what the other threads freed.
	std::unordered_map<std::uint64_t, int> unnamed;
	int nextUnnamed = 1;
	// Subjects of the object lists met in the current and the previous update, to mark the ones that left.
	std::vector<std::string> listedNow;
	std::vector<std::string> listedBefore;
};

#endif
