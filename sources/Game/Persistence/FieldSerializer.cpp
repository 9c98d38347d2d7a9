/*
 * Moves one field at a time over the attached stream and judges success by how far the stream
 * position moved.
 */
#include "Game/Persistence/FieldSerializer.h"

#include <unistd.h>

#include "Game/Persistence/SaveField.h"
#include "IO/DataStream/EndianStream.h"

int FieldSerializer::exitAfterFields = 0;

bool FieldSerializer::writeField(SaveField& field)
{
	if (stream == nullptr || !stream->IsOpen())
		return false;
	const int before = stream->Tell();
	field.write(*stream);
	return stream->Tell() - before == field.getSize();
}

void FieldSerializer::countField()
{
	++fieldsWritten;
	// _exit runs no destructors or exit handlers, so nothing later tidies up the file.
	if (exitAfterFields > 0 && fieldsWritten == exitAfterFields)
		_exit(0);
}

bool FieldSerializer::readField(SaveField& field)
{
	if (stream == nullptr || !stream->IsOpen())
		return false;
	const int before = stream->Tell();
	field.read(*stream);
	return stream->Tell() - before == field.getSize();
}

bool FieldSerializer::peekField(SaveField& field)
{
	if (stream == nullptr || !stream->IsOpen())
		return false;
	const int before = stream->Tell();
	// The qualified call bypasses the override, so a derived field also reads just its tag and
	// length.
	field.SaveField::read(*stream);
	const int moved = stream->Tell() - before;
	stream->Seek(-moved, 1);
	return moved == 8;
}
