/*
 * Decodes the behaviour file into records, trusting no count or length in it. Each one is compared
 * with the bytes left before memory is sized or data read by it. A record is appended only once
 * its last field is read, so when refuse logs a fault and ends the reading, the output holds just
 * the complete behaviours before it.
 */
#include "Game/AI/BehaviorFile.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "IO/DataStream/EndianStream.h"
#include "IO/DataStream/FileBufferStream.h"
#include "lumora/io/CMissingDataFile.h"
#include "lumora/os/Printer.h"

namespace behaviorfile
{
constexpr int kReadMode = 1;
// Parent, name length, transition count, the unused word, two word counts and three script ids.
constexpr std::int64_t kSmallestBehavior = 36;
// Target, word count, script id and list.
constexpr std::int64_t kSmallestTransition = 16;

//! Reads an int32 count and that many words; false when the count does not fit the bytes left.
bool readWords(EndianStream& in, std::vector<std::int32_t>& words, std::int32_t& count)
{
	if (in.BytesLeft() < 4)
	{
		// Lets the caller's log line tell a missing count (-1) from a count that is too large.
		count = -1;
		return false;
	}
	count = in.ReadInt32();
	// The product is taken in 64 bits: a count of 1073741824 times 4 would wrap to 0 in 32 bits
	// and pass the test.
	if (count < 0 || static_cast<std::int64_t>(count) * 4 > in.BytesLeft())
		return false;
	words.resize(static_cast<std::size_t>(count));
	for (std::int32_t& word : words)
		word = in.ReadInt32();
	return true;
}
} // namespace behaviorfile

bool BehaviorFile::read(const char* fileName, std::vector<SBehaviorRecord>& out)
{
	using namespace behaviorfile;
	// Cleared before any test, so a failed call never leaves records of an earlier file behind.
	out.clear();
	if (fileName == nullptr)
		return false;
	FileBufferStream file(fileName, kReadMode);
	EndianStream in(file, 0);
	// The report is asked only when there is nothing to read. If it answers false, the count test
	// below refuses the empty stream instead.
	if (in.BytesLeft() <= 0 && lumora::io::CMissingDataFile::report(fileName, "behaviours", "no behaviours"))
		return false;

	// Always answers false, so that each failed check can log and leave in one statement.
	auto refuse = [fileName](std::size_t index, const char* reason, long long value) {
		lumora::os::Printer::logf(lumora::ELL_ERROR, "%s: behaviour %zu: %s (%lld); the behaviours end there", fileName,
								  index, reason, value);
		return false;
	};
	if (in.BytesLeft() < 4)
		return refuse(0, "no behaviour count", static_cast<long long>(in.BytesLeft()));
	const std::int32_t count = in.ReadInt32();
	if (count < 0)
		return refuse(0, "negative behaviour count", count);
	// Only a hint, bounded by what the file could hold: a count of 1000000 with 360 bytes left
	// reserves 360 / 36 = 10 records.
	out.reserve(static_cast<std::size_t>(std::min<std::int64_t>(count, in.BytesLeft() / kSmallestBehavior)));
	for (std::int32_t i = 0; i < count; ++i)
	{
		const std::size_t index = static_cast<std::size_t>(i);
		// Covers the two reads that follow; the parts of variable length use up bytes of their
		// own, so later fields are checked again.
		if (in.BytesLeft() < kSmallestBehavior)
			return refuse(index, "behaviour count beyond the bytes left", count);
		SBehaviorRecord record;
		record.parentId = in.ReadInt32();
		const std::int32_t length = in.ReadInt32();
		if (length < 0 || length > in.BytesLeft())
			return refuse(index, "name longer than the bytes left", length);
		record.name.assign(static_cast<std::size_t>(length), '\0');
		if (length > 0 && in.Read(record.name.data(), length) != length)
			return refuse(index, "name cut short", length);
		// The name ends at its first zero byte: five stored bytes "Die" and two zeros become a
		// name of length 3.
		record.name.resize(std::strlen(record.name.c_str()));
		if (in.BytesLeft() < 4)
			return refuse(index, "no transition count", static_cast<long long>(in.BytesLeft()));
		const std::int32_t transitions = in.ReadInt32();
		// Bounds the resize below: 3 transitions need at least 3 * 16 = 48 bytes.
		if (transitions < 0 || static_cast<std::int64_t>(transitions) * kSmallestTransition > in.BytesLeft())
			return refuse(index, "transition count beyond the bytes left", transitions);
		record.transitions.resize(static_cast<std::size_t>(transitions));
		for (SBehaviorTransitionRecord& transition : record.transitions)
		{
			// Not covered by the count test above, because the condition words of earlier
			// transitions may have used up the bytes it counted on.
			if (in.BytesLeft() < kSmallestTransition)
				return refuse(index, "transition cut short", static_cast<long long>(in.BytesLeft()));
			transition.targetId = in.ReadInt32();
			std::int32_t words = 0;
			// The words, the script id and the list must all fit.
			if (!readWords(in, transition.condition, words) || in.BytesLeft() < 8)
				return refuse(index, "transition condition word count beyond its record", words);
			transition.scriptId = in.ReadInt32();
			transition.list = in.ReadInt32();
		}
		if (in.BytesLeft() < 4)
			return refuse(index, "no unused word", static_cast<long long>(in.BytesLeft()));
		// The read must stay, since it moves the stream on to the entry condition.
		in.ReadInt32(); // read and not used
		std::int32_t words = 0;
		if (!readWords(in, record.enterCondition, words))
			return refuse(index, "entry condition word count beyond its record", words);
		if (!readWords(in, record.interruptCondition, words))
			return refuse(index, "interrupt condition word count beyond its record", words);
		if (in.BytesLeft() < 12)
			return refuse(index, "script ids cut short", static_cast<long long>(in.BytesLeft()));
		// The file stores exit before update; swapping these reads would swap the two scripts
		// without any error.
		record.enterScriptId = in.ReadInt32();
		record.exitScriptId = in.ReadInt32();
		record.updateScriptId = in.ReadInt32();
		out.push_back(std::move(record));
	}
	// Bytes after the last counted behaviour are not looked at.
	return true;
}
