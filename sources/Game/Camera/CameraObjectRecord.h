#ifndef GAME_CAMERA_CAMERAOBJECTRECORD_H
#define GAME_CAMERA_CAMERAOBJECTRECORD_H

#include <cstdint>

class ObjectRecordReader;

//! The tail of an object record of type 10 after the head, in stream order.
struct SCameraObjectRecord
{
	bool unusedFlag = false;
	float unusedValues[3] = {0.0f, 0.0f, 0.0f};
	//! The look-at point in world units.
	std::int32_t lookAt[3] = {0, 0, 0};

	//! False (the reader failed, with its log line) when it is short or a float is not finite.
	bool read(ObjectRecordReader& reader);
};

#endif
