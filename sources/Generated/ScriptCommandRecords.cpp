/*
 * Defines the destructor, clear and read of each script command record by expanding the command
 * list three times with different field macros. read runs through the fields without testing each
 * one, because a failed reader makes the remaining reads harmless; a single failed() test then
 * chooses between success and clear().
 */
#include "Generated/ScriptCommandRecords.h"

namespace
{
//! The opcode field: anything but the record's own opcode fails the reader.
void readScriptRecordOpcode(CRecordReader& in, std::int32_t& opcode, int expected)
{
	// A short read has already failed the reader with its own reason, so it returns here as a
	// match does.
	if (!in.readInt32(opcode) || opcode == expected)
		return;
	in.fail("script command entry holds another opcode than its record");
}
} // namespace

// Straight-line bodies per record, expanded from the same list as the classes.
#define KESTRANE_NOTHING(n)
#define KESTRANE_RELEASE_S(n) releaseRecordString(m_field##n);
#define KESTRANE_CLEAR_I(n) m_field##n = 0;
#define KESTRANE_CLEAR_F(n) m_field##n = 0.0f;
#define KESTRANE_CLEAR_B(n) m_field##n = 0;
#define KESTRANE_READ_I(n) in.readInt32(m_field##n);
#define KESTRANE_READ_F(n) in.readFloat(m_field##n);
#define KESTRANE_READ_B(n) in.readUInt8(m_field##n);
// __LINE__ takes the line where the list is expanded, so the string blocks of all records carry
// the same line number.
#define KESTRANE_READ_S(n) in.readString(m_field##n, kScriptCommandRecordsTag, __LINE__);

#define KESTRANE_DESTRUCTOR(op, Name, fields) \
	S##Name##Record::~S##Name##Record() { fields }
// Puts the class's own opcode back too, so a refused record doesn't keep the foreign one it read.
#define KESTRANE_CLEAR(op, Name, fields) \
	void S##Name##Record::clear()        \
	{                                    \
		m_opcode = op;                   \
		fields                           \
	}
// For X(5, SetVehicleLockedForExit, B(1) S(2)) this gives the opcode check, readUInt8(m_field1),
// then readString(m_field2).
#define KESTRANE_READ(op, Name, fields)              \
	bool S##Name##Record::read(CRecordReader& in)    \
	{                                                \
		readScriptRecordOpcode(in, m_opcode, op);                \
		fields                                       \
		if (!in.failed())                            \
			return true;                             \
		clear();                                     \
		return false;                                \
	}

KESTRANE_SCRIPT_COMMAND_RECORDS(KESTRANE_DESTRUCTOR, KESTRANE_NOTHING, KESTRANE_NOTHING, KESTRANE_NOTHING, KESTRANE_RELEASE_S)
KESTRANE_SCRIPT_COMMAND_RECORDS(KESTRANE_CLEAR, KESTRANE_CLEAR_I, KESTRANE_CLEAR_F, KESTRANE_CLEAR_B, KESTRANE_RELEASE_S)
KESTRANE_SCRIPT_COMMAND_RECORDS(KESTRANE_READ, KESTRANE_READ_I, KESTRANE_READ_F, KESTRANE_READ_B, KESTRANE_READ_S)

#undef KESTRANE_NOTHING
#undef KESTRANE_RELEASE_S
#undef KESTRANE_CLEAR_I
#undef KESTRANE_CLEAR_F
#undef KESTRANE_CLEAR_B
#undef KESTRANE_READ_I
#undef KESTRANE_READ_F
#undef KESTRANE_READ_B
#undef KESTRANE_READ_S
#undef KESTRANE_DESTRUCTOR
#undef KESTRANE_CLEAR
#undef KESTRANE_READ
