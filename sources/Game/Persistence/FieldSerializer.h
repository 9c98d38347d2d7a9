#ifndef GAME_PERSISTENCE_FIELDSERIALIZER_H
#define GAME_PERSISTENCE_FIELDSERIALIZER_H

class EndianStream;
class SaveField;

//! The tagged-field format shared by the save and the preferences file: int32 tag, int32 payload
//! length, payload. Reads and writes one field at a time over an attached stream.
class FieldSerializer
{
public:
	FieldSerializer() = default;
	virtual ~FieldSerializer() = default;
	FieldSerializer(const FieldSerializer&) = delete;
	FieldSerializer& operator=(const FieldSerializer&) = delete;

	//! The stream the next fields go through; null detaches it.
	void setStream(EndianStream* stream) { this->stream = stream; }
	EndianStream* getStream() const { return stream; }
	//! False when no open stream is attached or the position did not move by the field's size.
	bool writeField(SaveField& field);
	bool readField(SaveField& field);
	//! Reads the next tag and length and goes back; true when the 8 bytes were there.
	bool peekField(SaveField& field);

	//! One more field reached the file; the test hook ends the process here.
	void countField();
	//! Test hook: a process that wrote this many fields ends at once with _exit (0: never).
	static void setExitAfterFields(int count) { exitAfterFields = count; }

protected:
	EndianStream* stream = nullptr;
	int fieldsWritten = 0;
	static int exitAfterFields;
};

#endif
